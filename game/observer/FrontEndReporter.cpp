/*
 * Polls the settings store every frame and reports the coins, owned cars and chosen car and scene
 * when their text differs from what was last shown.
 */
#include "game/observer/FrontEndReporter.h"

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "game/frontend/ShowroomHandler.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/VehicleList.h"

using namespace engine;

std::string FrontEndReporter::OwnedCars() {
    std::string out;
    // Builds the list in index order, with a separator only before the second and later entries.
    for (int i = 0; i < VehicleList::VehicleCount; ++i)
        if (ShowroomHandler::IsOwned(i)) out += (out.empty() ? "" : ", ") + std::to_string(i);
    return out.empty() ? "none" : out;
}

void FrontEndReporter::ReportChanged(const char* key, const std::string& value, std::string& shown) {
    // The shown texts start empty, so any non-empty value is reported on the first frame.
    if (value == shown) return;
    shown = value;
    Application::Report(key, value);
}

void FrontEndReporter::LateUpdate() {
    SettingsStore& store = SettingsStore::Main();
    // Taken once under its own key, so later purchases cannot overwrite the opening balance.
    if (!opened_) {
        opened_ = true;
        Application::Report("coins when the menu opened", std::to_string(store.GetInt(SavedKey::PlayerCoins)));
    }
    ReportChanged("coins", std::to_string(store.GetInt(SavedKey::PlayerCoins)), coins_);
    ReportChanged("owned cars", OwnedCars(), owned_);
    ReportChanged("chosen car", std::to_string(store.GetInt(SavedKey::CarIndex)), car_);
    std::string scene = store.GetString(SavedKey::SceneIndex);
    // The word "none" also makes an unset scene differ from the empty starting text, so it gets a
    // line.
    ReportChanged("chosen scene", scene.empty() ? "none" : scene, scene_);
}

void FrontEndReporter::Reflect(TypeBuilder<FrontEndReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(FrontEndReporter)
