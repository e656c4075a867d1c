/*
 * Start decides whether the panel stays open, and Choose writes the key that Start tests.
 */
#include "game/vehicles/ControlModePrompt.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"

using namespace engine;

void ControlModePrompt::Reflect(TypeBuilder<ControlModePrompt>& t) { t.Message("Choose", &ControlModePrompt::Choose); }

OVERTAKE_REGISTER_COMPONENT(ControlModePrompt)

void ControlModePrompt::Start() {
    const bool offer = Input::hasAccelerometer() && !SettingsStore::Main().HasKey(kOfferedKey);
    if (!offer) sceneObject().SetActive(false);
}

void ControlModePrompt::Choose() {
    // Start only asks whether the key exists, so the stored number does not matter.
    SettingsStore::Main().SetInt(kOfferedKey, 1);
    sceneObject().SetActive(false);
}
