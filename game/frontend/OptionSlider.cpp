/*
 * Ties a slider to one of two stored control options. Start puts the stored value on the slider;
 * Update polls the slider, snaps its value to a step, stores it when the step has changed and
 * refreshes the caption. The last value is kept in shown_, which both the comparison and the
 * caption use.
 */
#include "game/frontend/OptionSlider.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/SavedKeys.h"

#include <cmath>
#include <cstdio>

using namespace engine;

OVERTAKE_ENUM_NAMES(OptionSlider::Option, {{"buttonScale", 0}, {"steerSensitivity", 1}})

void OptionSlider::Reflect(TypeBuilder<OptionSlider>& t) {
    t.Field("option", &OptionSlider::option).Field("caption", &OptionSlider::caption);
}

OVERTAKE_REGISTER_COMPONENT(OptionSlider)

float OptionSlider::Stored() const {
    const PlayerOptions::Controls c = PlayerOptions::LoadControls();
    // The button scale is loaded as a factor but shown and stored in percent: 1.2 becomes 120.
    return option == buttonScale ? std::round(c.buttonScale * 100.0f) : c.steerSensitivity;
}

// Rounds to the step, then clamps. A button size of 117 becomes 11.7, then 12, then 120; a
// steering value of 1.26 becomes 12.6, then 13, then 1.3.
float OptionSlider::Snap(float value) const {
    if (option == buttonScale)
        return Mathf::Clamp(std::round(value / 10.0f) * 10.0f, static_cast<float>(PlayerOptions::kMinButtonScale),
                            static_cast<float>(PlayerOptions::kMaxButtonScale));
    return Mathf::Clamp(std::round(value * 10.0f) / 10.0f, 0.5f, 2.0f);
}

std::string OptionSlider::Caption(float value) const {
    char buffer[32];
    if (option == buttonScale) std::snprintf(buffer, sizeof buffer, " %d%%", static_cast<int>(std::lround(value)));
    else std::snprintf(buffer, sizeof buffer, " %.1fx", value);
    return caption + buffer;
}

void OptionSlider::Start() {
    slider = GetComponent<Slider>();
    if (!slider) return;
    slider->SetValue(Stored());
    // Gives Update its starting point; left at -1, the first frame would store a value although
    // nothing had moved.
    shown_ = Stored();
}

void OptionSlider::Update() {
    Slider* s = slider.Get();
    if (!s) return;
    const float value = Snap(s->value());
    // Snap returns the same float for the same step, so an exact comparison works and a drag
    // within one step writes nothing.
    if (value != shown_) {
        shown_ = value;
        SettingsStore& store = SettingsStore::Main();
        if (option == buttonScale) store.SetInt(SavedKey::TouchButtonScale, static_cast<int>(std::lround(value)));
        else store.SetFloat(SavedKey::SteerSensitivity, value);
    }
    const std::string shown = Caption(shown_);
    if (Text* label = GetComponentInChildren<Text>(); label && label->text != shown) label->SetText(shown);
}
