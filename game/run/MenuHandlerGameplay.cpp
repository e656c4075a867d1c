/*
 * Runs the gameplay HUD's buttons and sets the scene's time scale, sound and ad banners as it
 * starts. Opening and closing the pause panel go through the same toggle, OptionsMenu, whose
 * optionsMenuOn flag decides the direction. The time scale is engine-wide, so Start sets it afresh
 * for the scene; the sound choice outlives the scene in the SettingsStore, where Start reads it
 * and EnableSound rewrites it. Other run code reaches the HUD through Instance and takes its
 * labels, bars and clips from there.
 */
#include "game/run/MenuHandlerGameplay.h"

#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/setup/AdRequests.h"
#include "game/run/CarReset.h"
#include "game/run/HudStateMarks.h"
#include "game/run/Soundtracks.h"
#include "game/setup/GameRules.h"
#include "game/setup/GameScene.h"
#include "game/setup/MessageNames.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"

using namespace engine;

MenuHandlerGameplay* MenuHandlerGameplay::Instance() { return SceneInstance(_Instance); }

void MenuHandlerGameplay::Awake() {
    AdRequests::Request({MessageName::HideCustomBannerNetA});
    Invoke(MessageName::HideBannerAdd, 4.0f);
}

void MenuHandlerGameplay::HideBannerAdd() { AdRequests::Request({MessageName::HideCustomBannerNetA}); }

void MenuHandlerGameplay::Start() {
    // RestartScene leaves the time scale alone, so a restart from the pause panel relies on this
    // line to get the game moving again.
    Time::SetTimeScale(GameRules::GameplayTimeScale);
    // The check for an existing one keeps a HUD that already carries HudStateMarks from getting a
    // second.
    if (PlayerOptions::ColourSafeHud() && !GetComponent<HudStateMarks>()) sceneObject().AddComponent<HudStateMarks>();
    SettingsStore& store = SettingsStore::Main();
    if (store.HasKey(SavedKey::PlayerVolume)) {
        bool on = store.GetInt(SavedKey::PlayerVolume) != 0;
        AudioListener::SetVolume(on ? 1.0f : 0.0f);
        ShowSoundState(on);
    } else {
        soundsOn = true;  // the sound is left as it is
    }
}

// Both Start and the sound button come through here, so the picture and soundsOn change together;
// an unset image only skips the picture.
void MenuHandlerGameplay::ShowSoundState(bool on) {
    if (soundSprite) soundSprite->SetSprite(on ? soundsONSprite.Get() : soundsOFFSprite.Get());
    soundsOn = on;
}

void MenuHandlerGameplay::EnableMenu(SceneObject* activeMenu) {
    // The pause panel goes off first, so passing it in ends with it on, and passing null just
    // closes it.
    if (optionsMenu) optionsMenu->SetActive(false);
    if (activeMenu) activeMenu->SetActive(true);
}

void MenuHandlerGameplay::OptionsMenu() {
    // Collected before the panel changes: every source on an active object, enabled or not.
    std::vector<Ref<AudioSource>> sources;
    for (AudioSource* s : sceneObject().world()->FindObjectsOfType<AudioSource>()) sources.emplace_back(s);
    auto isMusic = [](AudioSource& s) { return s.GetComponent<Soundtracks>() != nullptr; };

    if (!optionsMenuOn) {
        EnableMenu(optionsMenu.Get());
        Time::SetTimeScale(0.0f);
        optionsMenuOn = true;
        // The list was taken before the panel opened, so a source that only becomes active with
        // the panel is not switched off.
        for (auto& s : sources)
            if (s && !isMusic(*s)) s->SetEnabled(false);
        AdRequests::Request({MessageName::ShowAllInterstitialAds, MessageName::ShowAllBannerAds, MessageName::ShowCustomBannerNetA});
    } else {
        EnableMenu(nullptr);
        Time::SetTimeScale(GameRules::GameplayTimeScale);
        if (optionsMenu) optionsMenu->SetActive(false);
        optionsMenuOn = false;
        for (auto& s : sources)
            if (s && !isMusic(*s)) s->SetEnabled(true);
        AdRequests::Request({MessageName::ShowAllBannerAds, MessageName::HideCustomBannerNetA});
    }
}

void MenuHandlerGameplay::EnableSound() {
    SettingsStore& store = SettingsStore::Main();
    // The stored value, not soundsOn, decides: a stored 1 gives turnOn false, so 0 is stored, the
    // volume goes to 0 and the off picture shows.
    bool turnOn = store.GetInt(SavedKey::PlayerVolume) == 0;
    store.SetInt(SavedKey::PlayerVolume, turnOn ? 1 : 0);
    AudioListener::SetVolume(turnOn ? 1.0f : 0.0f);
    ShowSoundState(turnOn);
}

void MenuHandlerGameplay::ResetCar() {
    World& world = *sceneObject().world();
    SceneObject* car = world.FindWithTag(Tag::Player);
    GameScene* scene = GameScene::Instance();  // the spawner: its placement is the reset point
    if (!car || !scene) return;
    // The last argument is true just in highway mode, where the car goes back onto the road
    // instead of to the spawner's placement.
    CarReset::PutBack(*car, scene->transform(), scene->_gameType == GameScene::GameType::highwayMode);
}

void MenuHandlerGameplay::RestartScene() {
    // Reloads by the active scene's own index, so the same handler serves whichever gameplay scene
    // is running.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    AdRequests::Request({MessageName::ShowAllInterstitialAds, MessageName::ShowAllBannerAds, MessageName::HideCustomBannerNetA});
}

void MenuHandlerGameplay::MainMenu() {
    // The index is fixed, so the main menu must keep place 1 in the scene order.
    SceneManager::LoadScene(1);
    AdRequests::Request({MessageName::ShowAllInterstitialAds, MessageName::ShowAllBannerAds, MessageName::HideCustomBannerNetA});
}

void MenuHandlerGameplay::RateUS() {
    if (!rateURL.empty()) Platform::OpenURL(rateURL);
}

void MenuHandlerGameplay::Reflect(TypeBuilder<MenuHandlerGameplay>& t) {
    t.Field("totalEnergyBar", &MenuHandlerGameplay::totalEnergyBar);
    t.Field("totalPointsLabel", &MenuHandlerGameplay::totalPointsLabel);
    t.Field("overSpeedBar", &MenuHandlerGameplay::overSpeedBar);
    t.Field("gameplayCanvas", &MenuHandlerGameplay::gameplayCanvas);
    t.Field("gameoverCanvas", &MenuHandlerGameplay::gameoverCanvas);
    t.Field("batterySFX", &MenuHandlerGameplay::batterySFX);
    t.Field("coinsSFX", &MenuHandlerGameplay::coinsSFX);
    t.Field("lowBatterySFX", &MenuHandlerGameplay::lowBatterySFX);
    t.Field("optionsMenu", &MenuHandlerGameplay::optionsMenu);
    t.Field("soundSprite", &MenuHandlerGameplay::soundSprite);
    t.Field("soundsONSprite", &MenuHandlerGameplay::soundsONSprite);
    t.Field("soundsOFFSprite", &MenuHandlerGameplay::soundsOFFSprite);
    t.Field("rateURL", &MenuHandlerGameplay::rateURL);
    t.Message("OptionsMenu", &MenuHandlerGameplay::OptionsMenu);
    t.Message("EnableSound", &MenuHandlerGameplay::EnableSound);
    t.Message("ResetCar", &MenuHandlerGameplay::ResetCar);
    t.Message("RestartScene", &MenuHandlerGameplay::RestartScene);
    t.Message("MainMenu", &MenuHandlerGameplay::MainMenu);
    t.Message("RateUS", &MenuHandlerGameplay::RateUS);
    t.Message("EnableMenu", &MenuHandlerGameplay::EnableMenu);
    t.Message("HideBannerAdd", &MenuHandlerGameplay::HideBannerAdd);
}

OVERTAKE_REGISTER_COMPONENT(MenuHandlerGameplay)
