// Modal overlays pause the game beneath them: a full-screen ad (rewarded, interstitial,
// app-open) or the low-storage dialog holds the time scale at 0, freezes the sounds and keeps
// the car where it is; when the last one goes the game runs on at the scale it had (1.2 in a
// run, 0 after the run ended), however the overlays were nested. A reward never revives a run
// that has ended.

#include "engine/app/ModalPause.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/MyCustomRewardedAdd.h"
#include "game/ads/NetAAddInstertialCall.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/GameRules.h"
#include "game/startup/CheckMemoryDevice.h"
#include "tests/game/ads/AdGameFixture.h"

using namespace engine;
using engine::ads::AdFormat;
using engine::ads::AdNetwork;

namespace adtest {
namespace {

constexpr float RunScale = GameRules::GameplayTimeScale;

/// A highway run by day with the facade placed before it and the ads loaded (2 s).
class OverlayPauseTest : public AdGameTest {
protected:
    void SetUp() override {
        AdGameTest::SetUp();
        CheckMemoryDevice::NeverAsk = false;
    }
    void StartRun() {
        for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Format(n, AdFormat::Rewarded).length = 1.0f;
        PlaceFacade();
        std::string error;
        ASSERT_TRUE(game->scenes().LoadSceneNow("Town_Highway", &error)) << error;
        w->Run(2.0f);
        ASSERT_FLOAT_EQ(Time::timeScale(), RunScale);
    }
    PlayerHandler* Run() {
        SceneObject* car = world().FindWithTag("Player");
        return car ? car->GetComponent<PlayerHandler>() : nullptr;
    }
    Vector3 CarPosition() { return world().FindWithTag("Player")->transform().position(); }
    /// Frames for `seconds` with the overlay up: nothing under it moves, drains or sounds.
    void ExpectFrozenFor(float seconds) {
        const Vector3 before = CarPosition();
        const float energy = Run()->totalEnergy;
        w->Run(seconds);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(AudioListener::pause) << "sounds are held";
        EXPECT_TRUE(ModalPause::Current().paused());
        EXPECT_LT((CarPosition() - before).Magnitude(), 1e-4f) << "the car stands still under the overlay";
        EXPECT_FLOAT_EQ(Run()->totalEnergy, energy);
    }
    /// Closes the full-screen ad by touch; the game runs on from the next frame.
    void CloseAd() {
        ASSERT_TRUE(w->TapClose());
        w->Frame();
    }
    /// A low-storage watcher with its dialog, as the first scene carries it.
    CheckMemoryDevice* AddLowStorageWatcher() {
        SceneObject* o = world().CreateObject("LowStorage");
        SceneObject* dialog = world().CreateObject("LowMemoryDialogue", &o->transform());
        dialog->SetActive(false);
        auto* watcher = o->AddComponent<CheckMemoryDevice>();
        watcher->LowMemoryDialogue = dialog;
        w->Frame();
        return watcher;
    }
    void SwitchAppsAndBack() {
        world().NotifyFocus(false);
        world().NotifyFocus(true);
        w->Run(0.2f);
    }
};

TEST_F(OverlayPauseTest, ARewardedViewHoldsTheRunAndTheRefillReturnsToTheRunsScale) {
    StartRun();
    Run()->totalEnergy = 0.5f;  // would be empty after 1.25 s of game time
    world().Find("GameplayHUD")->GetComponent<MyCustomRewardedAdd>()->ShowRewardedAdNetB();
    w->Frame();
    ASSERT_TRUE(sim().Showing());
    ExpectFrozenFor(3.0f);
    EXPECT_FALSE(Run()->gameover) << "the energy did not run out behind the ad";
    CloseAd();
    EXPECT_GT(Run()->totalEnergy, 90.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), RunScale) << "the run's 1.2, not 1";
    EXPECT_FALSE(AudioListener::pause);
    const Vector3 before = CarPosition();
    w->Run(1.0f);
    EXPECT_GT((CarPosition() - before).Magnitude(), 1.0f) << "the run drives on";
}

TEST_F(OverlayPauseTest, ARewardAfterTheRunEndedRevivesNothingAndTheFrozenEndStaysFrozen) {
    StartRun();
    Run()->totalEnergy = 0.0f;
    w->Run(3.0f);  // the end: results after 3.25 s of game time, then time 0 and an interstitial
    ASSERT_TRUE(Run()->gameover);
    ASSERT_TRUE(sim().Showing()) << "the end of the run asks for an interstitial";
    CloseAd();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the ad gives back the frozen end, not a running game";

    world().Find("GameplayHUD")->GetComponent<MyCustomRewardedAdd>()->ShowRewardedAdNetB();
    w->Frame();
    ASSERT_TRUE(sim().Showing());
    w->Run(1.2f);
    CloseAd();
    const Vector3 after = CarPosition();
    w->Run(3.0f);
    EXPECT_TRUE(Run()->gameover);
    EXPECT_LT(Run()->totalEnergy, 1.0f) << "no refill for an ended run";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_LT((CarPosition() - after).Magnitude(), 1e-4f) << "the finished run does not drive on";
}

TEST_F(OverlayPauseTest, ARestartUnderAnInterstitialWaitsBehindItUntilItCloses) {
    StartRun();
    MenuHandlerGameplay::Instance()->RestartScene();  // reloads at the end of the frame, asks for an ad
    w->Frame();
    ASSERT_TRUE(sim().Showing());
    ASSERT_NE(Run(), nullptr);
    ExpectFrozenFor(3.0f);  // the new run's set-up asked for 1.2: kept for the close
    CloseAd();
    EXPECT_FLOAT_EQ(Time::timeScale(), RunScale);
}

TEST_F(OverlayPauseTest, NestedOverlaysRestoreTheScaleOnlyWhenTheLastGoesInEitherOrder) {
    StartRun();
    CheckMemoryDevice* watcher = AddLowStorageWatcher();

    // An app-open ad on the return to the app, then the dialog over it; the ad goes first.
    SwitchAppsAndBack();
    ASSERT_TRUE(sim().Showing()) << "the app-open ad";
    world().NotifyLowMemory();
    ExpectFrozenFor(2.0f);
    CloseAd();
    ExpectFrozenFor(1.0f);  // the dialog is still up
    watcher->CancelDialogue();
    w->Frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), RunScale);
    EXPECT_FALSE(AudioListener::pause);

    // The dialog first; returning to the app hides it and brings an app-open ad up.
    SwitchAppsAndBack();  // none loaded since the last one: this return asks for a new one
    w->Run(2.0f);
    EXPECT_FALSE(sim().Showing());
    world().NotifyLowMemory();
    w->Frame();
    ExpectFrozenFor(1.0f);
    SwitchAppsAndBack();
    ASSERT_TRUE(sim().Showing());
    EXPECT_EQ(ModalPause::Current().reasons(), std::vector<std::string>{"full-screen ad"});
    ExpectFrozenFor(1.0f);
    CloseAd();
    EXPECT_FLOAT_EQ(Time::timeScale(), RunScale);
}

}  // namespace
}  // namespace adtest
