// Rewarded ads: the settings-key set-up (the key's default of 100 and its label, integer and
// float credits, skipped views, other placements, the one-click paths, the network's own
// amount) and the energy refill behind the low-energy panel of a highway run.

#include "engine/ads/NetB.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/NetARewardedAdScriptLegacy.h"
#include "game/ads/NetBRewardedAdScript.h"
#include "game/ads/RewardedAdCallScriptAll.h"
#include "game/run/PlayerHandler.h"
#include "tests/game/ads/AdGameFixture.h"

using namespace engine;
using engine::ads::AdFormat;
using engine::ads::AdNetwork;
using engine::ads::ViewOutcome;

namespace adtest {
namespace {

// Drives rewarded ads from request to credit on the simulated networks, checking the stored
// balance, the status labels and the car's energy. Fill, outcome and length are set on the
// simulation, the set-up runs two seconds for the loads, a show is requested, and the view is run
// past its end and closed by touch. Fill must be set before the set-up, because loading happens
// there, while outcome and show error can still be changed before the show. Tests that loop over
// cases build a new world for each, so balance, loads and show counts start afresh.
class RewardedAdsTest : public AdGameTest {
protected:
    /// The settings-key set-up on one object, its labels, the facade, and 2 s for the loads.
    void SetUpRewards(bool intMode, bool oneClick) {
        PlaceFacade();
        coins = Label("CoinsLabel");
        statusA = Label("StatusNetA");
        statusB = Label("StatusNetB");
        statusOneClick = Label("StatusRewardOneClick");
        SceneObject* o = world().CreateObject("Rewards");
        // The fields are filled in before the first frame runs. The key is the one Key() reads,
        // and textObjName has to match the name of the label object created above.
        settings = o->AddComponent<RewardedAddsSettings>();
        settings->DB_Key = "RewardCoins";
        settings->textObjName = "CoinsLabel";
        settings->IsRewardedValueInt = intMode;
        // Both amounts are always set and IsRewardedValueInt picks one: 100 + 25 = 125 in integer
        // mode, 100 + 2.5 = 102.5 in float mode.
        settings->RewardedValueInt = 25;
        settings->RewardedValueFloat = 2.5f;
        settings->isRewardedAdsOneButtonClick = oneClick;
        netB = o->AddComponent<NetBRewardedAdScript>();
        netA = o->AddComponent<NetARewardedAdScriptLegacy>();
        entry = o->AddComponent<RewardedAdCallScriptAll>();
        for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Format(n, AdFormat::Rewarded).length = 1.0f;
        w->Run(2.0f);
    }
    /// Watches the rewarded ad on screen to its end and closes it by touch.
    void WatchAndClose() {
        // Just past the 1.0 s length given in the set-up, so the view counts as completed. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        w->Run(1.1f);
        ASSERT_TRUE(w->TapClose());
    }
    // Reads whole credits, which suits integer mode; the float case reads GetFloat instead.
    int Key() { return SettingsStore::Main().GetInt("RewardCoins"); }

    // These point into the current world, so after NewWorld they are stale until SetUpRewards
    // fills them again.
    Text* coins = nullptr;
    Text* statusA = nullptr;
    Text* statusB = nullptr;
    Text* statusOneClick = nullptr;
    RewardedAddsSettings* settings = nullptr;
    NetBRewardedAdScript* netB = nullptr;
    NetARewardedAdScriptLegacy* netA = nullptr;
    RewardedAdCallScriptAll* entry = nullptr;
};

TEST_F(RewardedAdsTest, TheKeyStartsAtOneHundredAndACompletedViewCreditsItOnce) {
    struct Case { bool intMode; float after; const char* label; };
    for (const Case& c : {Case{true, 125.0f, "125"}, Case{false, 102.5f, "102"}}) {
        SCOPED_TRACE(c.intMode);
        // A fresh store per case; otherwise the second case would start from 125 instead of 100.
        NewWorld();
        SetUpRewards(c.intMode, false);
        EXPECT_EQ(SettingsStore::Main().GetFloat("RewardCoins"), 100.0f);
        EXPECT_EQ(coins->text, "100");
        ASSERT_TRUE(netB->isAddLoaded);
        entry->ShowAllRewardedAdsRespectively();
        WatchAndClose();
        // Time for the next load after the close. A second credit in this time would show as 150
        // instead of 125.
        w->Run(0.5f);
        EXPECT_FLOAT_EQ(SettingsStore::Main().GetFloat("RewardCoins"), c.after);
        EXPECT_EQ(coins->text, c.label);
        EXPECT_EQ(statusB->text, "User Rewarded");
        EXPECT_TRUE(netB->isAddLoaded) << "the next view is loaded again";
    }
}

TEST_F(RewardedAdsTest, OfflineTheNetworksNeitherFillNorPay) {
    for (bool loadedBeforeGoingOffline : {false, true}) {
        SCOPED_TRACE(loadedBeforeGoingOffline);
        NewWorld();
        // With false in the table the device is offline during the loads and nothing fills; with
        // true it is online here and goes offline only after the ads are in.
        Platform::SetOfflineOverride(!loadedBeforeGoingOffline);  // offline from the start: PLAY OFFLINE
        SetUpRewards(true, true);
        EXPECT_EQ(netB->isAddLoaded, loadedBeforeGoingOffline);
        Platform::SetOfflineOverride(true);
        entry->ShowAllRewardedAdsRespectively();
        w->Run(1.5f);
        // The result is ignored because no ad should be up. Had one been shown, this tap would
        // close it and the checks below would catch the view or its credit.
        w->TapClose();
        w->Run(0.5f);
        EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Rewarded) + sim().Shows(AdNetwork::B, AdFormat::Rewarded), 0);
        EXPECT_EQ(Key(), 100) << "nothing credited offline";
        if (loadedBeforeGoingOffline) EXPECT_EQ(statusOneClick->text, "User Failed");
    }
}

TEST_F(RewardedAdsTest, SkippedViewsAndOtherPlacementsGrantNothing) {
    SetUpRewards(true, false);
    // Changed after the load, so the ad fills as usual and only the outcome of the view differs.
    sim().Format(AdNetwork::B, AdFormat::Rewarded).reward = ViewOutcome::Skipped;
    entry->ShowAllRewardedAdsRespectively();
    WatchAndClose();
    EXPECT_EQ(statusB->text, "User Skip");
    EXPECT_EQ(Key(), 100);
    // Calls the callback directly with a completed state, so the placement name is the only thing
    // that can hold back the credit.
    netB->OnShowComplete("Another_Placement", netb::ShowCompletionState::Completed);
    EXPECT_EQ(Key(), 100);
    EXPECT_EQ(statusB->text, "User Skip");
}

TEST_F(RewardedAdsTest, OneClickModeFallsBackToNetworkAAndReportsThereOtherwiseNothingHappens) {
    for (bool oneClick : {true, false}) {
        SCOPED_TRACE(oneClick);
        NewWorld();
        // Has to precede SetUpRewards: network B must come out of the loads empty while network A
        // is ready.
        sim().Format(AdNetwork::B, AdFormat::Rewarded).fill = false;
        SetUpRewards(true, oneClick);
        ASSERT_FALSE(netB->isAddLoaded);
        ASSERT_TRUE(netA->rewardedAd->IsLoaded());
        netA->rewardedAd->reward.amount = 999;  // the network's own amount is only logged
        // Capturing starts after the set-up, so messages from loading do not count against the
        // empty log expected below.
        LogCapture log;
        entry->ShowAllRewardedAdsRespectively();
        if (!oneClick) {
            EXPECT_TRUE(log.Empty());
            EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Rewarded), 0);
            // No ad came up in this mode, so WatchAndClose would fail for want of one to close.
            continue;
        }
        WatchAndClose();
        EXPECT_EQ(statusOneClick->text, "User Rewarded");
        EXPECT_EQ(statusA->text, "");
        EXPECT_EQ(Key(), 125);
        EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received for 999 Reward"));
        EXPECT_TRUE(log.Contains("HandleRewardedAdClosed event received"));
    }
}

TEST_F(RewardedAdsTest, AFailedShowIsReportedAndCreditsNothing) {
    SetUpRewards(true, false);
    sim().Format(AdNetwork::B, AdFormat::Rewarded).showError = "player broke";
    entry->ShowAllRewardedAdsRespectively();
    // Checked with no frame in between: the failure is reported within the show call itself.
    EXPECT_EQ(statusB->text, "User Failed");
    EXPECT_EQ(Key(), 100);
}

TEST_F(RewardedAdsTest, TheRewardScenesCreditTheCoinsByTouch) {
    // Build index 2 runs in one-click mode, 3 with a button per network.
    for (int buildIndex : {2, 3}) {
        SCOPED_TRACE(buildIndex);
        NewWorld();
        PlaceFacade();
        for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Format(n, AdFormat::Rewarded).length = 1.0f;
        std::string error;
        ASSERT_TRUE(game->scenes().LoadSceneNow(game->scenes().SceneNameAt(buildIndex), &error)) << error;
        w->Run(2.0f);
        Text* coinsText = world().Find("RewardedCoins/RewardCoinsText")->GetComponent<Text>();
        EXPECT_EQ(coinsText->text, "100") << "a missing balance starts at 100";
        for (const char* button : {"RewardedCoins/WatchButton", "RewardedCoins/NetworkAButton"}) {
            SCOPED_TRACE(button);
            SceneObject* b = world().Find(button);
            ASSERT_NE(b, nullptr);
            Rect r = b->GetComponent<RectTransform>()->screenRect();
            // Press and release at the button's centre with the same pointer id make one tap.
            world().GetSystem<UiSystem>()->PointerDown(2, {r.x + r.width / 2, r.y + r.height / 2});
            world().GetSystem<UiSystem>()->PointerUp(2, {r.x + r.width / 2, r.y + r.height / 2});
            WatchAndClose();
            w->Run(1.0f);
        }
        EXPECT_EQ(sim().Shows(AdNetwork::B, AdFormat::Rewarded), 1);
        EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Rewarded), 1);
        // Two views, one per network, take the balance from 100 to 200, so each pays 50 here.
        EXPECT_EQ(SettingsStore::Main().GetInt("PlayerCoins"), 200);
        EXPECT_EQ(coinsText->text, "200");
        const char* statusA = buildIndex == 2 ? "RewardedCoins/StatusRewardOneClick" : "RewardedCoins/StatusNetA";
        EXPECT_EQ(world().Find(statusA)->GetComponent<Text>()->text, "User Rewarded");
    }
}

/// The highway by day with the facade placed before it, the way the start-up keeps it.
class EnergyRefillTest : public AdGameTest {
protected:
    void LoadHighway() {
        PlaceFacade();
        std::string error;
        ASSERT_TRUE(game->scenes().LoadSceneNow("Town_Highway", &error)) << error;
        run = world().FindWithTag("Player")->GetComponent<PlayerHandler>();
        ASSERT_NE(run, nullptr);
    }
    // The offer must already be up: callers lower the energy and run a frame first.
    void TapWatchAd() {
        SceneObject* button = world().Find("GameplayHUD/GameplayCanvas/LowEnergyOffer/WatchAdButton");
        ASSERT_NE(button, nullptr) << "the offer is on screen";
        Rect r = button->GetComponent<RectTransform>()->screenRect();
        Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        auto* ui = world().GetSystem<UiSystem>();
        ui->PointerDown(3, at);
        ui->PointerUp(3, at);
    }
    PlayerHandler* run = nullptr;
};

TEST_F(EnergyRefillTest, TheLowEnergyOfferRefillsTheBatteryAfterAWatchedAdOfEitherNetwork) {
    for (bool networkBFills : {true, false}) {
        SCOPED_TRACE(networkBFills);
        NewWorld();
        // Set before the highway loads; with B unfilled, the same button has to show network A's
        // ad.
        sim().Format(AdNetwork::B, AdFormat::Rewarded).fill = networkBFills;
        for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Format(n, AdFormat::Rewarded).length = 0.5f;
        LoadHighway();
        w->Run(2.0f);
        run->totalEnergy = 5.0f;
        w->Frame();
        TapWatchAd();
        w->Frame();
        EXPECT_EQ(sim().Shows(networkBFills ? AdNetwork::B : AdNetwork::A, AdFormat::Rewarded), 1);
        w->Run(0.6f);
        ASSERT_TRUE(w->TapClose());
        // Checked before another frame runs, so the refill must arrive with the close itself. The
        // time scale below is checked one frame later.
        EXPECT_GT(run->totalEnergy, 90.0f);
        EXPECT_FALSE(run->gameover);
        w->Frame();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.2f) << "the run's own scale, back once the ad has gone";
        EXPECT_EQ(world().Find("GameplayHUD/GameplayCanvas/LowEnergyOffer"), nullptr) << "the offer is gone";
    }
}

TEST_F(EnergyRefillTest, WatchAdWithNothingLoadedSaysSoOnScreenBelowTheOffer) {
    Screen::SetHeadlessSize(800, 360);
    for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Format(n, AdFormat::Rewarded).fill = false;
    LoadHighway();
    w->Run(2.0f);
    run->totalEnergy = 5.0f;
    w->Frame();
    TapWatchAd();
    w->Frame();
    SceneObject* notice = world().Find("GameplayHUD/GameplayCanvas/LowEnergyOffer/NoAdNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->activeInHierarchy());
    Text* text = notice->GetComponent<Text>();
    EXPECT_EQ(text->text, "No ad right now, try again in a moment");
    const Rect at = notice->GetComponent<RectTransform>()->screenRect();
    // Screen pixels per layout unit: a notice 40 units high drawn 20 px high gives 0.5, so a font
    // size of 30 would be exactly 15 px.
    const float pixelsPerUnit = at.height / notice->GetComponent<RectTransform>()->sizeDelta.y;
    EXPECT_GE(text->fontSize * pixelsPerUnit, 15.0f) << "text of 15 px or more at 800x360";
    EXPECT_GE(at.x, 0.0f);
    EXPECT_LE(at.x + at.width, 800.0f);
    for (Text* other : world().FindObjectsOfType<Text>()) {
        if (other == text || !other->isActiveAndEnabled() || other->text.empty()) continue;
        const Rect r = other->GetComponent<RectTransform>()->screenRect();
        // Strict comparisons, so rectangles that only share an edge pass: with the notice ending
        // at x = 300, a text starting at 300 does not overlap.
        const bool overlaps = r.x < at.x + at.width && at.x < r.x + r.width && r.y < at.y + at.height && at.y < r.y + r.height;
        EXPECT_FALSE(overlaps) << "over " << other->sceneObject().Path() << " \"" << other->text << "\"";
    }
    w->Run(3.5f);
    EXPECT_FALSE(notice->activeInHierarchy()) << "gone after a few seconds";
    // The size belongs to Screen and not to the world, so it is put back for later tests.
    Screen::SetHeadlessSize(1280, 720);
}

}  // namespace
}  // namespace adtest
