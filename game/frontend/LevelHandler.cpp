/*
 * Keeps one settings key per mode index and mirrors those keys onto the mode buttons. Awake
 * creates the keys of the open modes, Start then runs Check, and Purchase writes a key and runs
 * Check again, so the store stays the one source of the unlock state.
 */
#include "game/frontend/LevelHandler.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

std::string LevelHandler::OwnedKey(int index) {
    std::string key = SavedKey::OwnedModePrefix;
    key += std::to_string(index);
    return key;
}

void LevelHandler::Awake() {
    SettingsStore& store = SettingsStore::Main();
    for (int i : {0, 1})
        if (!store.HasKey(OwnedKey(i))) store.SetInt(OwnedKey(i), 1);
}

void LevelHandler::Check() {
    SettingsStore& store = SettingsStore::Main();
    for (size_t i = 0; i < modes.size(); ++i) {
        SceneObject* mode = modes[i].Get();
        // An empty slot is skipped but still uses up its index, so the modes after it keep their
        // own keys.
        if (!mode) continue;
        // The presence of the key decides, not its value: a key holding 0 would also count as
        // owned.
        bool owned = store.HasKey(OwnedKey(static_cast<int>(i)));
        if (BoxCollider* collider = mode->GetComponent<BoxCollider>()) collider->SetEnabled(owned);
        if (Button* button = mode->GetComponent<Button>()) button->SetInteractable(owned);
        if (Transform* price = mode->transform().Find("Price Label")) price->sceneObject().SetActive(!owned);
    }
}

void LevelHandler::Purchase(int index) {
    SettingsStore::Main().SetInt(OwnedKey(index), 1);
    if (index >= 0 && index < static_cast<int>(modes.size()) && modes[static_cast<size_t>(index)]) {
        SceneObject& mode = *modes[static_cast<size_t>(index)];
        // The button ends up active even if it was off before the purchase.
        mode.SetActive(false);
        mode.SetActive(true);
    } else {
        Log::Warning("LevelHandler.Purchase(", index, "): no mode button with that index; the mode is owned anyway");
    }
    // Runs after the key is stored, so the new mode already counts as owned here.
    Check();
}

void LevelHandler::Reflect(TypeBuilder<LevelHandler>& t) {
    t.Field("modes", &LevelHandler::modes);
    t.Field("levels", &LevelHandler::levels);
    t.Message("Check", &LevelHandler::Check);
    t.Message("Purchase", &LevelHandler::Purchase);
}

OVERTAKE_REGISTER_COMPONENT(LevelHandler)
