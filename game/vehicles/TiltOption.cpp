/*
 * Start loads the stored option into the slider, and Update writes it back when it differs from
 * the last value seen. Key and Default switch on the same option, so a key is always paired with
 * its own default.
 */
#include "game/vehicles/TiltOption.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "game/setup/TiltInput.h"

using namespace engine;

OVERTAKE_ENUM_NAMES(TiltOption::Option, {{"sensitivity", 0}, {"deadZone", 1}})

void TiltOption::Reflect(TypeBuilder<TiltOption>& t) { t.Field("option", &TiltOption::option); }

OVERTAKE_REGISTER_COMPONENT(TiltOption)

const char* TiltOption::Key() const {
    return option == sensitivity ? TiltInput::kSensitivityKey : TiltInput::kDeadZoneKey;
}

float TiltOption::Default() const {
    return option == sensitivity ? TiltInput::kDefaultSensitivity : TiltInput::kDefaultDeadZone;
}

void TiltOption::Start() {
    slider = GetComponent<Slider>();
    if (!slider) return;
    slider->SetValue(SettingsStore::Main().GetFloat(Key(), Default()));
    // Read back from the slider, so that Update does not take the loaded value for a move by the
    // player and store it.
    shown_ = slider->value();
}

void TiltOption::Update() {
    Slider* s = slider.Get();
    if (!s || s->value() == shown_) return;
    shown_ = s->value();
    SettingsStore::Main().SetFloat(Key(), shown_);
}
