/*
 * Runs the main menu by answering button messages: it shows and hides panels and passes the
 * player's choices on to the settings store, SavedQuality, the showroom or the scene loader. Start
 * first brings time, saved data, display, graphics and sound into a defined state. The chosen car
 * and scene travel through the store, so StartScene works with the name SelectScene wrote last.
 * Update only keeps the coin label in step with the stored balance.
 */
#include "game/frontend/MenuHandlerMainMenu.h"

#include "engine/app/Application.h"
#include "engine/platform/Platform.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/SavedQuality.h"
#include "game/frontend/AsyncOperationProgressExample.h"
#include "game/frontend/Showroom.h"
#include "game/setup/AdRequests.h"
#include "game/setup/MessageNames.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/SavedState.h"

using namespace engine;

namespace {
// A panel that is not assigned is passed over, so the callers below need no checks of their own.
void SetShown(const Ref<SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
}  // namespace

MenuHandlerMainMenu* MenuHandlerMainMenu::Instance() { return SceneInstance(_Instance); }

int MenuHandlerMainMenu::playerCoins() { return SettingsStore::Main().GetInt(SavedKey::PlayerCoins); }

void MenuHandlerMainMenu::Start() {
    Time::SetTimeScale(1.0f);
    Time::SetTargetFrameRate(50);
    SettingsStore& store = SettingsStore::Main();
    // The repair comes before the coin and volume reads below, so they see the store as it is
    // afterwards.
    SavedState::Repair(store, &SceneManager::Get());
    PlayerOptions::ApplyDisplay();
    SavedQuality::RunAuto(true);  // a first launch measures its level while the showroom runs
    if (!store.HasKey(SavedKey::PlayerCoins)) store.SetInt(SavedKey::PlayerCoins, 0);
    if (!store.HasKey(SavedKey::PlayerVolume)) {
        store.SetInt(SavedKey::PlayerVolume, 1);
        // ShowSoundState is not called on this path, so the sound button keeps the picture the
        // scene gave it.
        soundsOn = true;  // the listener keeps its default, full volume
    } else {
        // Anything but 0 counts as on, the same rule EnableSound uses to choose its direction.
        bool on = store.GetInt(SavedKey::PlayerVolume) != 0;
        AudioListener::SetVolume(on ? 1.0f : 0.0f);
        ShowSoundState(on);
    }
}

void MenuHandlerMainMenu::Update() {
    if (!coinsLabel) return;
    std::string shown = std::to_string(playerCoins());
    // The comparison is with the label's own text, so the text is set only when the balance shown
    // is out of date.
    if (coinsLabel->text != shown) coinsLabel->SetText(shown);
}

// Only starts the sequence; the panels change later, when the wait in waitMe is over.
void MenuHandlerMainMenu::EnableMenu(SceneObject* activeMenu) { StartSequence(MessageName::WaitMe, Value(activeMenu)); }

Sequence MenuHandlerMainMenu::waitMe(SceneObject* activeMenu) {
    // Held as a Ref across the wait so that it can be tested again before it is used.
    Ref<SceneObject> wanted(activeMenu);
    co_await WaitForSeconds(0.25f);
    // The background and the showroom controls are switched by their own operations.
    for (const Ref<SceneObject>* panel : {&entranceMenu, &optionsMenu, &graphicsMenu, &gameTypeMenu, &selectVehicleMenu,
                                          &freeRideStagesMenu, &parkingStagesMenu, &getCoinsMenu, &loadingMenu})
        SetShown(*panel, false);
    // Comes after the loop because the wanted panel may be one of those just hidden. With no panel
    // given, the listed ones simply stay hidden.
    if (wanted) wanted->SetActive(true);
}

// The flags decide, not the panels' actual state. Starting with both flags false, OptionsMenu
// opens the options; GraphicsMenu then opens the graphics panel and closes the options; a second
// GraphicsMenu closes the graphics panel and leaves both flags false. Opening one panel clears the
// other's flag, so the two are not left true together.
void MenuHandlerMainMenu::TogglePanel(const Ref<SceneObject>& panel, bool& panelOn, const Ref<SceneObject>& other,
                                      bool& otherOn) {
    if (panelOn) {
        SetShown(panel, false);
        panelOn = false;
        return;
    }
    SetShown(panel, true);
    panelOn = true;
    SetShown(other, false);
    otherOn = false;
}

void MenuHandlerMainMenu::OptionsMenu() { TogglePanel(optionsMenu, optionsMenuOn, graphicsMenu, graphicsMenuOn); }
void MenuHandlerMainMenu::GraphicsMenu() { TogglePanel(graphicsMenu, graphicsMenuOn, optionsMenu, optionsMenuOn); }

// The flag is set even when no sound image is assigned, so it follows the sound state with or
// without a picture.
void MenuHandlerMainMenu::ShowSoundState(bool on) {
    if (soundSprite) soundSprite->SetSprite(on ? soundsONSprite.Get() : soundsOFFSprite.Get());
    soundsOn = on;
}

void MenuHandlerMainMenu::EnableSound() {
    // The stored value, not soundsOn, decides the direction.
    SettingsStore& store = SettingsStore::Main();
    // With 1 stored, turnOn is false: 0 is stored, the listener volume goes to 0 and the off
    // picture appears. The next press finds 0 and reverses all three.
    bool turnOn = store.GetInt(SavedKey::PlayerVolume) == 0;
    store.SetInt(SavedKey::PlayerVolume, turnOn ? 1 : 0);
    AudioListener::SetVolume(turnOn ? 1.0f : 0.0f);
    ShowSoundState(turnOn);
}

void MenuHandlerMainMenu::EnableBackground() { SetShown(backgroundMenu, true); }
void MenuHandlerMainMenu::DisableBackground() { SetShown(backgroundMenu, false); }

void MenuHandlerMainMenu::ShowroomMenu() {
    if (showroomMenuOn) {
        SetShown(showroom, false);
        showroomMenuOn = false;
        return;
    }
    SetShown(showroom, true);
    showroomMenuOn = true;
    // A car is spawned only on opening, after the controls are shown. The pointer is tested, so
    // the controls still open when there is no Showroom.
    if (Showroom* room = Showroom::Instance()) room->SpawnCar();
}

void MenuHandlerMainMenu::SelectCar(int carIndex) { SettingsStore::Main().SetInt(SavedKey::CarIndex, carIndex); }

void MenuHandlerMainMenu::SelectScene(const std::string& selectedLevelIndex) {
    // Stored as given, without a check; StartScene hands the same string to the loader as the name
    // of the scene.
    SettingsStore::Main().SetString(SavedKey::SceneIndex, selectedLevelIndex);
}

void MenuHandlerMainMenu::StartScene() {
    std::string name = SettingsStore::Main().GetString(SavedKey::SceneIndex);
    Log::Info(name);
    SceneObject* panel = sceneObject().world()->Find("SceneLoaderPanel");
    // A missing panel and a panel without the loader component both end in a null loader, so the
    // one check below covers both.
    AsyncOperationProgressExample* loader = panel ? panel->GetComponent<AsyncOperationProgressExample>() : nullptr;
    if (!loader) {
        Log::Error("MenuHandlerMainMenu.StartScene: no active \"SceneLoaderPanel\" with its scene loader; \"", name,
                   "\" is not loaded");
        return;
    }
    loader->LoadButton(name);
    // Reached only after the loader has been called, so a start that fails above asks for no ads.
    AdRequests::Request({MessageName::ShowAllInterstitialAds, MessageName::ShowAllBannerAds, MessageName::ShowCustomBannerNetA});
}

// The choice is kept for the next launch (SavedQuality).
void MenuHandlerMainMenu::LowGraphics() { SavedQuality::Choose(0); }
// These are engine quality levels, and GraphicsLow, GraphicsMedium and GraphicsHigh compare with
// the same 0, 3 and 5. Change both sides together.
void MenuHandlerMainMenu::MedGraphics() { SavedQuality::Choose(3); }
void MenuHandlerMainMenu::HighGraphics() { SavedQuality::Choose(5); }
void MenuHandlerMainMenu::AutoGraphics() { SavedQuality::ChooseAuto(); }

void MenuHandlerMainMenu::Exit() { Application::Quit(); }

void MenuHandlerMainMenu::RateUs() {
    // With no address set the button does nothing.
    if (!rateURL.empty()) Platform::OpenURL(rateURL);
}

// The strings are the names by which scene data reaches these members. When a member is renamed in
// code, its string has to stay as it is, or existing bindings would no longer find it.
void MenuHandlerMainMenu::Reflect(TypeBuilder<MenuHandlerMainMenu>& t) {
    t.Field("coinsLabel", &MenuHandlerMainMenu::coinsLabel);
    t.Field("backgroundMenu", &MenuHandlerMainMenu::backgroundMenu);
    t.Field("entranceMenu", &MenuHandlerMainMenu::entranceMenu);
    t.Field("optionsMenu", &MenuHandlerMainMenu::optionsMenu);
    t.Field("graphicsMenu", &MenuHandlerMainMenu::graphicsMenu);
    t.Field("gameTypeMenu", &MenuHandlerMainMenu::gameTypeMenu);
    t.Field("selectVehicleMenu", &MenuHandlerMainMenu::selectVehicleMenu);
    t.Field("showroom", &MenuHandlerMainMenu::showroom);
    t.Field("freeRideStagesMenu", &MenuHandlerMainMenu::freeRideStagesMenu);
    t.Field("parkingStagesMenu", &MenuHandlerMainMenu::parkingStagesMenu);
    t.Field("getCoinsMenu", &MenuHandlerMainMenu::getCoinsMenu);
    t.Field("loadingMenu", &MenuHandlerMainMenu::loadingMenu);
    t.Field("soundSprite", &MenuHandlerMainMenu::soundSprite);
    t.Field("soundsONSprite", &MenuHandlerMainMenu::soundsONSprite);
    t.Field("soundsOFFSprite", &MenuHandlerMainMenu::soundsOFFSprite);
    t.Field("musicSource", &MenuHandlerMainMenu::musicSource);
    t.Field("rateURL", &MenuHandlerMainMenu::rateURL);
    t.Message("EnableMenu", &MenuHandlerMainMenu::EnableMenu);
    t.Message("OptionsMenu", &MenuHandlerMainMenu::OptionsMenu);
    t.Message("GraphicsMenu", &MenuHandlerMainMenu::GraphicsMenu);
    t.Message("EnableSound", &MenuHandlerMainMenu::EnableSound);
    t.Message("EnableBackground", &MenuHandlerMainMenu::EnableBackground);
    t.Message("DisableBackground", &MenuHandlerMainMenu::DisableBackground);
    t.Message("ShowroomMenu", &MenuHandlerMainMenu::ShowroomMenu);
    t.Message("SelectCar", &MenuHandlerMainMenu::SelectCar);
    t.Message("SelectScene", &MenuHandlerMainMenu::SelectScene);
    t.Message("StartScene", &MenuHandlerMainMenu::StartScene);
    t.Message("LowGraphics", &MenuHandlerMainMenu::LowGraphics);
    t.Message("MedGraphics", &MenuHandlerMainMenu::MedGraphics);
    t.Message("HighGraphics", &MenuHandlerMainMenu::HighGraphics);
    t.Message("AutoGraphics", &MenuHandlerMainMenu::AutoGraphics);
    t.Message("Exit", &MenuHandlerMainMenu::Exit);
    t.Message("RateUs", &MenuHandlerMainMenu::RateUs);
    // Registered as a sequence because waitMe suspends itself at its wait; EnableMenu starts it by
    // name and does not call it directly.
    t.Sequence("waitMe", &MenuHandlerMainMenu::waitMe);
}

OVERTAKE_REGISTER_COMPONENT(MenuHandlerMainMenu)
