// The ad facade object placed from its template: banner and interstitial preference, the
// "still loaded at the network" rule, the replaced interstitial, network B's retries, the
// offline cases, the test ids, the networks' interstitial frequency cap and the app-open ad's
// expiry and showing guard.

#include "engine/ads/NetA.h"
#include "engine/ads/NetB.h"
#include "engine/ads/NetBBanner.h"
#include "game/ads/AdCallScriptBannerAll.h"
#include "game/ads/AppOpenAddScript.h"
#include "game/ads/AdCallScriptsInterstitialAll.h"
#include "game/ads/NetAAddBannerCall.h"
#include "game/ads/NetAAddInstertialCall.h"
#include "game/ads/NetACustomeBannerCall.h"
#include "game/ads/NetARewardedAdScriptLegacy.h"
#include "game/ads/NetBAddBannerCall.h"
#include "game/ads/NetBAddInstertialCall.h"
#include "game/ads/TestModesAllNetworks.h"
#include "game/setup/AdRequests.h"
#include "tests/game/ads/AdGameFixture.h"

using namespace engine;
using engine::ads::AdFormat;
using engine::ads::AdNetwork;
using engine::ads::LoadOutcome;

namespace adtest {
namespace {

// Drives the ad wrappers against a simulated ad service and judges them by the simulator's request
// and show counts, the wrappers' own loaded and showing flags, and captured log text. Conditions
// that must hold from the first load, such as scripted failures, missing fill or being offline,
// are set before PlaceFacade, because the wrappers start loading in the run that follows. Loads
// are answered as Run and Frame advance the world, so a test can ask again straight after a close,
// before the replacement has arrived. The tests that loop over cases call NewWorld for each one,
// so no counts or flags carry over.
class AdFacadeTest : public AdGameTest {};

TEST_F(AdFacadeTest, BannersWaitHiddenUntilTheFacadeShowsNetworkAFirstAndHideAllHidesBoth) {
    PlaceFacade();
    // Three seconds are enough for all three banners to load but fall short of the facade's first
    // show at 4 s. The hidden state is therefore checked at 3.0 s and the shown state at 4.2 s.
    w->Run(3.0f);
    auto* a = Facade<NetAAddBannerCall>();
    auto* custom = Facade<NetACustomeBannerCall>();
    auto* b = Facade<NetBAddBannerCall>();
    auto* banners = Facade<AdCallScriptBannerAll>();
    ASSERT_TRUE(a->isBannerLoadedNetA && custom->isBannerLoadedNetA && b->isBannerLoadedNetB);
    EXPECT_EQ(w->overlay().visibleBannerCount(), 0) << "every loaded banner waits hidden";

    w->Run(1.2f);  // the facade's own first show, 4 s after it became active
    EXPECT_TRUE(a->bannerView->visibleOnScreen());
    EXPECT_FALSE(netb::Banner::isShown()) << "at most one of the two is shown";
    EXPECT_FALSE(custom->bannerView->visibleOnScreen()) << "the custom banner only by its own operations";

    // Network B's banner is shown directly, past the facade's choice of one, so that hiding has
    // both networks' banners to take down. Without this call the zero below would say nothing
    // about B.
    b->ShowNetBBanner();
    banners->HideAllBannerAds();
    w->Frame();
    EXPECT_EQ(w->overlay().visibleBannerCount(), 0);

    banners->ShowCustomBannerNetA();
    EXPECT_TRUE(custom->bannerView->visibleOnScreen());
    banners->HideCustomBannerNetA();
    EXPECT_FALSE(custom->bannerView->visibleOnScreen());

    // Network A's banner failing its next load hands the place to network B's.
    sim().ScriptLoads(AdNetwork::A, AdFormat::Banner, {LoadOutcome::Fail("no banner")});
    LogCapture log;
    // This load takes the scripted failure, and the flag that was true since the start must drop.
    // The facade's next show then finds A not loaded and turns to B.
    a->LoadBannerNetA();
    w->Run(1.0f);
    EXPECT_FALSE(a->isBannerLoadedNetA);
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: no banner"));
    banners->ShowAllBannerAds();
    EXPECT_TRUE(netb::Banner::isShown());
}

TEST_F(AdFacadeTest, InterstitialsPreferNetworkBWhileItsFlagHoldsAndNetworkAShowsOnlyAFreshAd) {
    // Network A has to show twice about a second apart further down, which a frequency cap would
    // refuse. The counts would then reflect the cap and not the wrappers' choice.
    for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Network(n).interstitialInterval = 0;  // no frequency cap
    PlaceFacade();
    w->Run(2.0f);
    auto* ia = Facade<NetAAddInstertialCall>();
    auto* ib = Facade<NetBAddInstertialCall>();
    auto* facade = Facade<AdCallScriptsInterstitialAll>();
    // Both flags must be up before the first request. Otherwise B being shown could mean that A
    // had nothing to offer, and no preference would be proven.
    ASSERT_TRUE(ia->isNetAAddloaded && ib->isNetBAddloaded);

    facade->ShowAllInterstitialAds();
    EXPECT_EQ(sim().Shows(AdNetwork::B, AdFormat::Interstitial), 1);
    w->Frame();
    ASSERT_TRUE(w->TapClose());
    // Network B's flag outlives the show: the next request goes to it before its reload is in.
    LogCapture log;
    // No frame runs between the close and this request, so B has no new ad yet while its flag
    // still reads true. The request ends in B's NOT_READY error, and A's count staying at 0 shows
    // that the facade does not fall back within one request.
    facade->ShowAllInterstitialAds();
    EXPECT_TRUE(log.Contains("Error showing Ad Unit Interstitial_Android: NOT_READY"));
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Interstitial), 0);

    // Network B failing every load: its flag drops, it retries, and network A serves.
    sim().Format(AdNetwork::B, AdFormat::Interstitial).fill = false;
    w->Run(1.0f);
    EXPECT_FALSE(ib->isNetBAddloaded);
    // The count so far is kept and compared, since the number of retries made by now depends on
    // load timing. Any increase in the next half second proves that B is still asking.
    const int requests = sim().LoadRequests(AdNetwork::B, AdFormat::Interstitial);
    w->Run(0.5f);
    EXPECT_GT(sim().LoadRequests(AdNetwork::B, AdFormat::Interstitial), requests) << "a failed load loads again at once";

    facade->ShowAllInterstitialAds();
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Interstitial), 1);
    facade->ShowAllInterstitialAds();  // the flag still says loaded, the network's ad is used up
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Interstitial), 1);
    w->Frame();
    ASSERT_TRUE(w->TapClose());
    // As with B above, no frame has run since the close, so the replacement cannot be in and the
    // count stays at 1. The one second run below lets it load, and the same call then brings the
    // count to 2.
    facade->ShowAllInterstitialAds();  // the replacement asked for at the close has not loaded yet
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Interstitial), 1);
    w->Run(1.0f);
    facade->ShowAllInterstitialAds();
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Interstitial), 2) << "the closed interstitial was replaced";
}

TEST_F(AdFacadeTest, WithNothingLoadedAShowDoesNothingAndLogsNothing) {
    // Fill is taken away before the facade is placed, so not even the first load succeeds and
    // neither loaded flag is ever raised.
    for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Format(n, AdFormat::Interstitial).fill = false;
    PlaceFacade();
    w->Run(2.0f);
    // Capturing starts after the two seconds of failed loads, whose messages would otherwise break
    // the check for an empty log. No frame runs before that check, so a retry cannot add a line
    // either.
    LogCapture log;
    Facade<AdCallScriptsInterstitialAll>()->ShowAllInterstitialAds();
    EXPECT_TRUE(log.Empty());
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::Interstitial) + sim().Shows(AdNetwork::B, AdFormat::Interstitial), 0);
}

TEST_F(AdFacadeTest, OfflineTheWrappersStartNothingAndTheGameAsksNothing) {
    Platform::SetOfflineOverride(true);
    // The label is created before the facade, so it is already there when the facade finds itself
    // offline and writes the notice into it.
    Text* detail = Label("TextInternetDetail");
    SceneObject* facade = PlaceFacade();
    w->Run(2.0f);
    EXPECT_EQ(detail->text, "No Internet Connection");
    EXPECT_FALSE(neta::NetA::IsInitialized());
    EXPECT_FALSE(netb::NetB::IsInitialized());
    EXPECT_EQ(sim().LoadRequests(AdNetwork::A, AdFormat::Interstitial) + sim().LoadRequests(AdNetwork::B, AdFormat::Interstitial), 0);

    LogCapture log;
    AdRequests::Request({"ShowAllInterstitialAds", "ShowAllBannerAds"});
    EXPECT_TRUE(log.Contains("Put your functionality here"));

    // Switched off (the start-up flow does so while offline): no caller finds it.
    facade->SetActive(false);
    // The message from the request above has to be cleared first, or the empty check would fail
    // even though the second request reached nobody.
    log.Clear();
    AdRequests::Request({"ShowAllInterstitialAds"});
    EXPECT_TRUE(log.Empty());
}

TEST_F(AdFacadeTest, TestModeUsesTheNetworksTestIdsWhateverTheRecordHolds) {
    for (bool testMode : {true, false}) {
        SCOPED_TRACE(testMode);
        NewWorld();
        PlaceFacade();
        // The switch is set before any time runs, so the ads created during the two seconds below
        // already take their ids from it. Changing it after the run would leave the ids under test
        // as they were.
        Facade<TestModesAllNetworks>()->isTestAdds = testMode;
        SceneObject* rewards = world().CreateObject("Rewards");
        // The rewarded ad sits on an object of its own, outside the facade, and must still follow
        // the facade's test switch.
        auto* legacy = rewards->AddComponent<NetARewardedAdScriptLegacy>();
        w->Run(2.0f);
        auto* ia = Facade<NetAAddInstertialCall>();
        ASSERT_TRUE(ia->appOpenAd);
        // The order here is banner, custom banner, interstitial, app-open, rewarded, and the
        // expected lists must keep it. In test mode both banners share one id, so the first two
        // entries are equal there.
        const std::vector<std::string> ids = {Facade<NetAAddBannerCall>()->bannerView->unitId(),
                                              Facade<NetACustomeBannerCall>()->bannerView->unitId(),
                                              ia->interstitial->unitId(), ia->appOpenAd->unitId(), legacy->rewardedAd->unitId()};
        const std::vector<std::string> expected =
            testMode ? std::vector<std::string>{"test-a/banner", "test-a/banner", "test-a/interstitial", "test-a/app-open", "test-a/rewarded"}
                     : std::vector<std::string>{"overtake-a/banner", "overtake-a/banner-custom", "overtake-a/interstitial",
                                                "overtake-a/app-open", "overtake-a/rewarded"};
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(netb::NetB::testMode(), testMode);
    }
}

TEST_F(AdFacadeTest, NetworkBInitialisationLoadsBothPlacementsAndRetriesFailuresAtOnce) {
    // Two failures are queued and the third load gets the normal outcome. This gives the numbers
    // checked below: requests 1 and 2 each log an error, request 3 succeeds, so there are 2 errors
    // and 3 requests.
    sim().ScriptLoads(AdNetwork::B, AdFormat::Banner, {LoadOutcome::Fail("no banner"), LoadOutcome::Fail("still none")});
    PlaceFacade();
    // At 0.6 s the first requests are out but no failure has come back, since a failure would
    // already have raised the banner count to 2. The capture that starts next therefore sees both
    // errors.
    w->Run(0.6f);
    EXPECT_EQ(sim().LoadRequests(AdNetwork::B, AdFormat::Interstitial), 1);
    EXPECT_EQ(sim().LoadRequests(AdNetwork::B, AdFormat::Banner), 1);
    LogCapture log;
    w->Run(2.0f);
    EXPECT_EQ(log.Count(LogLevel::Info, "Banner Error: "), 2);
    EXPECT_EQ(sim().LoadRequests(AdNetwork::B, AdFormat::Banner), 3);
    EXPECT_TRUE(Facade<NetBAddBannerCall>()->isBannerLoadedNetB);
    EXPECT_EQ(sim().LoadRequests(AdNetwork::B, AdFormat::Interstitial), 1) << "a loaded placement is not asked again";
}

TEST_F(AdFacadeTest, AnAppOpenAdShowsOnReturnWithinFourHoursAndNeverTwiceAtOnce) {
    struct Case { std::chrono::seconds age; bool shown; };
    // The two ages sit on either side of the limit: 14399 s still shows the ad, while 14400 s,
    // exactly four hours, counts as expired.
    for (const Case& c : {Case{std::chrono::hours(4) - std::chrono::seconds(1), true}, Case{std::chrono::hours(4), false}}) {
        SCOPED_TRACE(c.age.count());
        NewWorld();
        WallClock::time_point now = WallClock::time_point{} + std::chrono::hours(1000);
        // The lambda holds the variable by reference, so adding to it later moves the clock the
        // game reads. It is installed before the facade is placed so that the load time is taken
        // from this clock too.
        WallClock::SetForTests([&now] { return now; });
        PlaceFacade();
        w->Run(2.0f);
        auto* ia = Facade<NetAAddInstertialCall>();
        ASSERT_TRUE(ia->appOpenAd);
        EXPECT_EQ(sim().LoadRequests(AdNetwork::A, AdFormat::AppOpen), 1);

        // Running the world does not move this clock, so the ad was loaded at the old value and
        // its age is now exactly the case's age, with no drift from the two simulated seconds.
        now += c.age;
        LogCapture log;
        world().NotifyFocus(false);
        world().NotifyFocus(true);
        w->Run(0.2f);
        EXPECT_TRUE(log.Contains("App State is Background"));
        EXPECT_TRUE(log.Contains("App State is Foreground"));
        EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::AppOpen), c.shown ? 1 : 0);
        if (!c.shown) {
            EXPECT_TRUE(log.Contains("Requesting App Open ad.")) << "an expired ad is replaced by a new request";
            EXPECT_EQ(sim().LoadRequests(AdNetwork::A, AdFormat::AppOpen), 2);
            // With an expired ad nothing is on screen, so the checks on the showing guard and the
            // dismissal below apply to the fresh ad alone.
            continue;
        }
        EXPECT_TRUE(ia->isShowingAppOpenAd);
        world().NotifyFocus(true);  // back again while it is on screen
        w->Run(0.2f);
        EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::AppOpen), 1) << "no second app-open ad over the first";
        ASSERT_TRUE(w->TapClose());
        EXPECT_TRUE(log.Contains("App Open ad dismissed."));
        EXPECT_FALSE(ia->isShowingAppOpenAd);
    }
}

TEST_F(AdFacadeTest, EveryNetworkCapsItsInterstitialsAtOnePerIntervalWhateverTheGameAsks) {
    std::string error;
    engine::ads::AdConfig config = engine::ads::AdConfig::Defaults();
    // A negative interval is refused, and the error must name the full key path so that a mistake
    // in the file can be found.
    EXPECT_FALSE(engine::ads::AdConfig::Parse(R"({"networkB": {"interstitialInterval": -1}})", config, &error));
    EXPECT_NE(error.find("networkB.interstitialInterval"), std::string::npos) << error;
    ASSERT_TRUE(engine::ads::AdConfig::LoadFile(std::string(OVERTAKE_ASSETS_DIR) + "/ads/networks.json", config, &error)) << error;
    EXPECT_EQ(config.networks[1].interstitialInterval, 90.0f) << "the game's file";
    EXPECT_EQ(sim().Network(AdNetwork::B).interstitialInterval, 90.0f) << "the built-in default";

    PlaceFacade();
    w->Run(2.0f);
    auto* facade = Facade<AdCallScriptsInterstitialAll>();
    // The game asks at every pause, restart, load and result: here every 10 s for 3 minutes.
    int asked = 0;
    // The asks fall at 0, 10, up to 170 s, which makes 18. A third show would need 180 s since the
    // first, so a 90 s interval leaves room for two.
    for (int second = 0; second < 180; second += 10, ++asked) {
        facade->ShowAllInterstitialAds();
        w->Frame();
        // Most asks are refused and put up no ad, so a failed tap is expected here and must not
        // fail the test.
        if (w->TapClose()) w->Frame();
        w->Run(9.8f);
    }
    EXPECT_EQ(asked, 18);
    // Both networks are added together, so a refusal by B that was made up for by an interstitial
    // from A would push the sum above 2.
    EXPECT_EQ(sim().Shows(AdNetwork::B, AdFormat::Interstitial) + sim().Shows(AdNetwork::A, AdFormat::Interstitial), 2)
        << "at 0 s and after 90 s";
}

TEST_F(AdFacadeTest, AnAppOpenAdThatGoesWithoutADismissalNoLongerCountsAsShowing) {
    PlaceFacade();
    w->Run(2.0f);
    auto* ia = Facade<NetAAddInstertialCall>();
    world().NotifyFocus(false);
    world().NotifyFocus(true);
    w->Run(0.2f);
    ASSERT_TRUE(ia->isShowingAppOpenAd);
    // Away and back while it is up: it stays on screen (no new ad is loaded to replace it).
    world().NotifyFocus(false);
    world().NotifyFocus(true);
    w->Run(2.0f);
    EXPECT_TRUE(sim().Showing()) << "the ad on screen did not vanish";
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::AppOpen), 1);

    // It goes without any event (the network withdraws it): the next returns ask and show again.
    ia->appOpenAd->Destroy();
    w->Frame();
    EXPECT_FALSE(sim().Showing());
    // Two rounds are needed. The first return has no usable ad and can only request one, the two
    // seconds let it load, and the second return shows it, taking the count from 1 to 2.
    for (int i = 0; i < 2; ++i) {
        world().NotifyFocus(false);
        world().NotifyFocus(true);
        w->Run(2.0f);
    }
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::AppOpen), 2) << "app-open ads show again this session";
    EXPECT_TRUE(ia->isShowingAppOpenAd);
}

TEST_F(AdFacadeTest, TheStandAloneAppOpenAdAsksAtTheFirstReturnAndShowsAtTheNext) {
    SceneObject* o = world().CreateObject("AppOpen");
    o->AddComponent<TestModesAllNetworks>()->isTestAdds = false;
    auto* appOpen = o->AddComponent<AppOpenAddScript>();
    w->Run(1.0f);
    EXPECT_EQ(sim().LoadRequests(AdNetwork::A, AdFormat::AppOpen), 0) << "no request before a return";
    // A return to the foreground is enough by itself, with no loss of focus before it. This first
    // one finds no ad and only requests it, and the second, a second later, shows it.
    world().NotifyFocus(true);
    w->Run(1.0f);
    ASSERT_TRUE(appOpen->appOpenAd);
    EXPECT_EQ(appOpen->appOpenAd->unitId(), "unused");
    EXPECT_EQ(appOpen->appOpenAd->orientation(), neta::ScreenOrientation::Portrait);
    world().NotifyFocus(true);
    w->Run(0.2f);
    EXPECT_EQ(sim().Shows(AdNetwork::A, AdFormat::AppOpen), 1);
}

}  // namespace
}  // namespace adtest
