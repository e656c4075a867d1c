/*
 * Shows one stored setting as a switch and lets a click flip it. The option field picks a settings
 * key; IsOn reads that key, Check writes the opposite value, and Update rebuilds the caption from
 * IsOn. The on/off state lives in the settings store, so a change made elsewhere shows up here on
 * the next Update.
 */
#include "game/frontend/OptionSwitch.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

OVERTAKE_ENUM_NAMES(OptionSwitch::Option, {{"mirroredControls", 0},
                                           {"autoAccelerate", 1},
                                           {"largeText", 2},
                                           {"haptics", 3},
                                           {"reducedMotion", 4},
                                           {"colourSafeHud", 5}})

void OptionSwitch::Reflect(TypeBuilder<OptionSwitch>& t) {
    ReflectPictures(t);
    t.Field("option", &OptionSwitch::option)
        .Field("caption", &OptionSwitch::caption)
        .Field("onWord", &OptionSwitch::onWord)
        .Field("offWord", &OptionSwitch::offWord);
    t.Message("Check", &OptionSwitch::Check);
}

OVERTAKE_REGISTER_COMPONENT(OptionSwitch)

const char* OptionSwitch::Key() const {
    switch (option) {
        case mirroredControls: return SavedKey::MirroredControls;
        case autoAccelerate: return SavedKey::AutoAccelerate;
        case largeText: return SavedKey::TextSize;
        case haptics: return SavedKey::Haptics;
        case reducedMotion: return SavedKey::ReducedMotion;
        case colourSafeHud: return SavedKey::ColourSafeHud;
    }
    // Reached only when option holds a number outside the six cases; a usable key is still
    // returned.
    return SavedKey::Haptics;
}

// With nothing stored, haptics reads as 1 and the other options as 0. Stored values other than 0
// all count as on, so Check turns a stored 2 into 0.
bool OptionSwitch::IsOn() const { return SettingsStore::Main().GetInt(Key(), DefaultOn() ? 1 : 0) != 0; }

void OptionSwitch::Check() {
    SettingsStore& store = SettingsStore::Main();
    store.SetInt(Key(), IsOn() ? 0 : 1);
    store.Save();
    PlayerOptions::ApplyDisplay();
}

void OptionSwitch::Update() {
    GraphicsOptionButton::Update();
    const std::string shown = caption + ": " + (IsOn() ? onWord : offWord);
    // The label is set only when the words differ, so frames without a change leave it alone.
    if (Text* label = GetComponentInChildren<Text>(); label && label->text != shown) label->SetText(shown);
}
