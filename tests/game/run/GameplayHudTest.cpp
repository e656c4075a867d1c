// The gameplay HUD template and its controller: pause menu, sound toggle, reset, restart and
// main menu, the ad-request convention, the music player and the low-energy offer.

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/setup/AdRequests.h"
#include "game/run/Soundtracks.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;

namespace runtest {
namespace {

// Exercises the gameplay HUD through its buttons and public methods and checks what changes around
// it: time scale, sounds, stored volume, the car, the active scene and the ad calls requested.
// Most tests begin with StartRun and then use the fixture's hud, run, car and body; the ad-request
// and music tests start from NewWorld and build their own objects. A value that the HUD picks up
// when it starts has to be set between StartRun and the first Frame. The fixture's ads log keeps
// growing within a run, so a test notes its size before an action and compares only what follows.
class GameplayHudTest : public RunTest {
protected:
    // The path is relative to the HUD. A failed ASSERT here leaves only this helper, so the
    // calling test carries on after a missing button.
    void Click(const std::string& hudPath) {
        SceneObject* o = HudPart(hudPath);
        ASSERT_NE(o, nullptr) << hudPath;
        o->GetComponent<Button>()->Click();
    }
    AudioSource* Music() { return Soundtracks::Instance()->GetComponent<AudioSource>(); }
};

TEST_F(GameplayHudTest, PauseFreezesEverythingButTheMusicAndClosingRestoresTheGame) {
    StartRun();
    // The car is moving and the music is playing before the pause, so the checks below can tell
    // frozen from never started.
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    RunGameSeconds(0.5f);
    AudioSource* effects = Find("NearMissSound")->GetComponent<AudioSource>();
    ASSERT_TRUE(Music()->isPlaying());
    size_t adsBefore = ads->calls.size();

    Click("GameplayCanvas/PauseButton");
    EXPECT_TRUE(hud->optionsMenuOn);
    EXPECT_TRUE(hud->optionsMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(effects->enabled());
    EXPECT_TRUE(Music()->enabled());
    // The whole list is compared, so an extra, missing or reordered request fails.
    EXPECT_EQ(ads->Since(adsBefore),
              (std::vector<std::string>{"ShowAllInterstitialAds", "ShowAllBannerAds", "ShowCustomBannerNetA"}));
    // Position and energy are compared exactly, without a tolerance: at time scale 0 nothing may
    // move or drain at all. Plain frames are counted because game time does not advance here.
    float z = car->transform().position().z, energy = run->totalEnergy;
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(car->transform().position().z, z) << "physics stands still";
    EXPECT_EQ(run->totalEnergy, energy) << "no drain in frozen time";
    EXPECT_TRUE(Music()->isPlaying()) << "the music goes on";

    adsBefore = ads->calls.size();
    Click("MenuCanvas/OptionsMenu/Panel/ResumeButton");
    EXPECT_FALSE(hud->optionsMenuOn);
    EXPECT_FALSE(hud->optionsMenu->activeSelf());
    // Resuming goes back to the game's own pace of 1.2, not to 1.
    EXPECT_EQ(Time::timeScale(), 1.2f);
    EXPECT_TRUE(effects->enabled());
    EXPECT_EQ(ads->Since(adsBefore), (std::vector<std::string>{"ShowAllBannerAds", "HideCustomBannerNetA"}));
    RunGameSeconds(0.1f);
    EXPECT_GT(car->transform().position().z, z);
}

TEST_F(GameplayHudTest, SoundToggleFollowsAndWritesPlayerVolume) {
    struct Case {
        const char* name;
        // The press cannot go by soundsOn alone: it is true for both "absent" and "on", yet the
        // first press writes 1 in one case and 0 in the other.
        int stored;        // -1: key absent
        float startVolume; // listener volume once the HUD started (0.7 = left as it was)
        bool startOn;
        int toggled;       // "PlayerVolume" after one press
    } cases[] = {
        {"absent", -1, 0.7f, true, 1},
        {"off", 0, 0.0f, false, 1},
        {"on", 1, 1.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        // 0.7 is neither of the volumes the HUD sets, 0 and 1, so finding it after the first frame
        // proves that a missing key leaves the listener alone. Volume and key must both be in
        // place before that frame.
        AudioListener::SetVolume(0.7f);
        if (c.stored >= 0) store().SetInt("PlayerVolume", c.stored);
        Frame();
        Image* picture = HudPart("MenuCanvas/OptionsMenu/Panel/SoundButton")->GetComponent<Image>();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.startVolume);
        EXPECT_EQ(hud->soundsOn, c.startOn);
        // With no key stored, the picture is checked only after the press.
        if (c.stored >= 0) {
            EXPECT_EQ(picture->sprite.Get(), (c.startOn ? hud->soundsONSprite : hud->soundsOFFSprite).Get());
        }

        hud->EnableSound();
        EXPECT_EQ(store().GetInt("PlayerVolume", -1), c.toggled);
        EXPECT_FLOAT_EQ(AudioListener::volume(), static_cast<float>(c.toggled));
        EXPECT_EQ(hud->soundsOn, c.toggled == 1);
        EXPECT_EQ(picture->sprite.Get(), (c.toggled ? hud->soundsONSprite : hud->soundsOFFSprite).Get());
    }
}

TEST_F(GameplayHudTest, OffTheHighwayResetPutsTheCarAtTheSpawnPointWithoutStoppingIt) {
    StartRun(GameType::freeRoamMode);  // the highway puts it back on the road (HighwayHudTest)
    // The scene object's transform serves as the spawn point; its place and its 10 degree yaw
    // differ from the car's, so a reset that did nothing would show.
    scene->transform().SetPositionAndRotation({0.0f, 0.6f, -50.0f}, Quaternion::Euler(0.0f, 10.0f, 0.0f));
    Frame();
    car->transform().SetPositionAndRotation({3.0f, 0.6f, 100.0f}, Quaternion::Euler(0.0f, 40.0f, 0.0f));
    body->SetVelocity({0.0f, 0.0f, 12.0f});
    Frame();
    hud->ResetCar();
    // Checked before another frame runs, while the car is exactly on the point.
    EXPECT_EQ(car->transform().position(), scene->transform().position());
    EXPECT_NEAR(car->transform().eulerAngles().y, 10.0f, 1e-3f);
    Frame();
    EXPECT_NEAR(body->velocity().z, 12.0f, 1e-4f);
    // The tolerance covers the one frame driven since the reset: at 12 m/s a frame of 0.02 s makes
    // about a quarter of a metre.
    EXPECT_NEAR(car->transform().position().z, -50.0f, 1.0f) << "it goes on from the spawn point";
}

TEST_F(GameplayHudTest, RestartReloadsTheSceneAndMainMenuLoadsBuildIndexOne) {
    // Lambdas, not member pointers: GCC's vptr check (-fsanitize=vptr) faults on a call
    // through a pointer to member function.
    struct Case {
        void (*operation)(MenuHandlerGameplay&);
        const char* scene;
    } cases[] = {
        {[](MenuHandlerGameplay& h) { h.RestartScene(); }, "RunScene"},
        {[](MenuHandlerGameplay& h) { h.MainMenu(); }, "RunMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        StartRun();
        Frame();
        size_t adsBefore = ads->calls.size();
        // Kept only to compare addresses; the object behind it goes with its scene.
        MenuHandlerGameplay* before = hud;
        c.operation(*hud);
        // The requests go out inside the call itself, before the load has been given a frame.
        EXPECT_EQ(ads->Since(adsBefore),
                  (std::vector<std::string>{"ShowAllInterstitialAds", "ShowAllBannerAds", "HideCustomBannerNetA"}));
        // The scene change takes effect during this frame, so the active scene and the HUD
        // instance are read only after it.
        Frame();
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
        MenuHandlerGameplay* after = MenuHandlerGameplay::Instance();
        if (std::string(c.scene) == "RunScene") {
            ASSERT_NE(after, nullptr);
            EXPECT_NE(after, before) << "a fresh copy of the scene";
        } else {
            // The menu scene has no HUD, and the instance must not outlive the run scene.
            EXPECT_EQ(after, nullptr);
        }
    }
}

TEST_F(GameplayHudTest, TheHudHidesTheCustomBannerAtSetUpAndAgainFourSecondsLater) {
    StartRun();
    EXPECT_EQ(ads->calls, std::vector<std::string>{"HideCustomBannerNetA"});
    // 3.9 s and then 0.2 s more bracket the four-second mark: one call before it, two after.
    RunGameSeconds(3.9f);
    EXPECT_EQ(ads->calls.size(), 1u);
    RunGameSeconds(0.2f);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideCustomBannerNetA", "HideCustomBannerNetA"}));
}

TEST_F(GameplayHudTest, AdRequestsReachTheFacadeOnlyWhenItIsThereAndTheDeviceIsOnline) {
    struct Case {
        const char* name;
        bool facade, active, online;
        size_t calls;
        // The message is expected only when an active facade exists but the device is offline; a
        // missing or inactive facade stays silent.
        bool logged;
    } cases[] = {
        {"no facade", false, false, true, 0, false},
        {"facade switched off", true, false, true, 0, false},
        {"offline", true, true, false, 0, true},
        {"online", true, true, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        RunTestAdFacade* facade = nullptr;
        if (c.facade) {
            SceneObject* o = t->world().CreateObject(AdRequests::FacadeObjectName);
            facade = o->AddComponent<RunTestAdFacade>();
            o->SetActive(c.active);
        }
        Platform::SetOfflineOverride(!c.online);
        LogCapture log;
        AdRequests::Request({"ShowAllInterstitialAds", "ShowAllBannerAds"});
        // Without a facade there is no call list to read, so the count is taken as 0.
        EXPECT_EQ(facade ? facade->calls.size() : 0u, c.calls);
        if (c.calls) {
            EXPECT_EQ(facade->calls, (std::vector<std::string>{"ShowAllInterstitialAds", "ShowAllBannerAds"}));
        }
        EXPECT_EQ(log.Contains("Put your functionality here"), c.logged);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(GameplayHudTest, TheLowEnergyOfferShowsBelowSix) {
    struct Case {
        float energy;
        bool shown;
    } cases[] = {{5.9f, true}, {6.0f, false}, {80.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        StartRun();
        run->totalEnergy = c.energy;
        // A frame of zero length lets the HUD update without draining energy; otherwise the 6.0
        // case would slip just below the limit and show the offer.
        Frame(0.0f);
        EXPECT_EQ(HudPart("GameplayCanvas/LowEnergyOffer")->activeSelf(), c.shown);
    }
}

TEST_F(GameplayHudTest, TheMusicPlaysItsListInOrderAndASecondPlayerRemovesItself) {
    NewWorld();
    SceneObject* player = t->world().CreateObject("Music");
    AudioSource* source = player->AddComponent<AudioSource>();
    source->playOnAwake = false;
    Soundtracks* music = player->AddComponent<Soundtracks>();
    music->clips = {Assets::Find<AudioClip>("Coin"), Assets::Find<AudioClip>("Horn")};  // 0.4 s, 1.5 s
    SceneObject* second = t->world().CreateObject("Music2");
    second->AddComponent<AudioSource>();
    second->AddComponent<Soundtracks>();
    // The first player keeps the instance although the second has been added.
    EXPECT_EQ(Soundtracks::Instance(), music);

    std::vector<std::string> played;
    // Each frame is 0.02 s. Coin ends at 0.4, Horn at 1.9, Coin at 2.3, and the second Horn would
    // run to 3.8, so it is still playing when the loop stops.
    for (int frame = 0; frame < 180; ++frame) {  // 3.6 s real: Coin 0.4, Horn 1.5, Coin 0.4, then Horn again
        Frame();
        // Only a change of clip is recorded, so a clip playing over many frames gives one entry.
        if (source->isPlaying() && (played.empty() || played.back() != source->clip->name()))
            played.push_back(source->clip->name());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Coin", "Horn", "Coin", "Horn"}));
    EXPECT_EQ(t->world().Find("Music2"), nullptr) << "the second player destroyed its object";

    source->SetEnabled(false);
    for (int frame = 0; frame < 100; ++frame) Frame();
    EXPECT_EQ(source->clip->name(), "Horn") << "a source switched off does not advance";
}

}  // namespace
}  // namespace runtest
