// The simulated ad networks: configuration, latency and fill, the other-thread callbacks of
// network A and the main-thread queue, full-screen views and their close control by touch,
// network B's placements and listeners.

#include "engine/ads/AdConfig.h"
#include "engine/ads/MainThreadQueue.h"
#include "engine/ads/NetA.h"
#include "engine/ads/NetAAppOpenAd.h"
#include "engine/ads/NetABannerView.h"
#include "engine/ads/NetAInterstitialAd.h"
#include "engine/ads/NetARewardedAd.h"
#include "engine/ads/NetB.h"
#include "engine/ads/NetBBanner.h"
#include "engine/scene/Component.h"
#include "tests/engine/ads/AdFixture.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <thread>

using namespace engine;
using namespace engine::ads;

namespace {

// Parse writes over a config that already holds the defaults. The first half gives a good text
// with values for both networks and reads them back from the struct; the second half feeds texts
// that must be refused with a message naming the offending part.
TEST(AdConfigTest, ReadsEveryKeyAndRefusesBadOnesByName) {
    AdConfig c = AdConfig::Defaults();
    std::string error;
    ASSERT_TRUE(AdConfig::Parse(R"({"networkA": {"initLatency": 2, "rewarded": {"fill": false, "failMessage": "none",
        "latency": 3, "length": 7, "reward": "skipped", "showError": "broken", "autoClose": 1}},
        "networkB": {"initError": "down", "placements": {"R": "rewarded"}}})", c, &error)) << error;
    // Index 0 is network A and index 1 network B. The initialisation latency belongs to the
    // network, while fill, latency, length and reward are kept per ad format.
    const FormatBehaviour& r = c.networks[0].formats[AdFormat::Rewarded];
    EXPECT_EQ(c.networks[0].initLatency, 2.0f);
    EXPECT_FALSE(r.fill);
    EXPECT_EQ(r.failMessage, "none");
    EXPECT_EQ(r.latency, 3.0f);
    EXPECT_EQ(r.length, 7.0f);
    EXPECT_EQ(r.reward, ViewOutcome::Skipped);
    EXPECT_EQ(r.showError, "broken");
    EXPECT_EQ(c.networks[1].initError, "down");
    EXPECT_EQ(c.networks[1].placements.at("R"), AdFormat::Rewarded);

    struct Bad { const char* json; const char* names; };
    // Each entry pairs a text with a piece its error must contain, mostly the dotted path from
    // network through format to key, as in networkA.banner.fil. The number 1e39 is past the
    // largest float (about 3.4e38), while 1e6 fits a float and has to be refused by a limit on
    // waits. The last text breaks off in the middle, so its message can only name the
    // configuration as a whole.
    for (const Bad& bad : {Bad{R"({"networkC": {}})", "networkC"},
                           Bad{R"({"networkA": {"banner": {"fil": true}}})", "networkA.banner.fil"},
                           Bad{R"({"networkA": {"banner": {"fill": "yes"}}})", "networkA.banner.fill"},
                           Bad{R"({"networkA": {"video": {}}})", "video"},
                           Bad{R"({"networkB": {"rewarded": {"reward": "maybe"}}})", "networkB.rewarded.reward"},
                           Bad{R"({"networkB": {"banner": {"latency": -1}}})", "networkB.banner.latency"},
                           // Past a float (an infinity after conversion) or any wait that makes sense.
                           Bad{R"({"networkA": {"interstitial": {"length": 1e39}}})", "networkA.interstitial.length"},
                           Bad{R"({"networkA": {"interstitial": {"autoClose": 1e39}}})", "networkA.interstitial.autoClose"},
                           Bad{R"({"networkA": {"initLatency": 1e6}})", "networkA.initLatency"},
                           Bad{R"({"networkB": {"rewarded": {"latency": -1e39}}})", "networkB.rewarded.latency"},
                           Bad{"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", "nested deeper"},
                           Bad{R"({"networkA": )", "ads configuration"}}) {
        // Every case starts from fresh defaults, so a value left by an earlier text cannot
        // influence the check on the banner below.
        AdConfig kept = AdConfig::Defaults();
        std::string message;
        EXPECT_FALSE(AdConfig::Parse(bad.json, kept, &message)) << bad.json;
        EXPECT_NE(message.find(bad.names), std::string::npos) << message;
        EXPECT_TRUE(kept.networks[0].formats[AdFormat::Banner].fill) << "nothing of a bad file is taken";
    }
}

TEST(AdConfigTest, AFileThatIsNoConfigurationIsRefusedWithoutReadingItAll) {
    // /dev/zero never reaches an end, so a loader that read to the end of the file first would
    // never return; /tmp is a directory. Both must fail with the path in the message.
    for (const char* file : {"/dev/zero", "/tmp"}) {
        AdConfig c = AdConfig::Defaults();
        std::string error;
        EXPECT_FALSE(AdConfig::LoadFile(file, c, &error)) << file;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}

TEST(AdConfigTest, TheEnvironmentsFileGoesOverTheGamesAndABadOneIsRefusedByName) {
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("overtake-ads-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The game's file sets a banner latency and a placement, and over.json touches neither.
    // Finding both afterwards shows that the second file is laid over the first key by key instead
    // of replacing it.
    std::ofstream(dir / "game.json") << R"({"networkA": {"banner": {"latency": 3}}, "networkB": {"placements": {"P": "rewarded"}}})";
    std::ofstream(dir / "over.json") << R"({"networkB": {"rewarded": {"fill": false}}})";
    std::ofstream(dir / "bad.json") << R"({"networkB": {"rewarded": {"fill": 1}}})";
    AdSimulation::SetDefaultConfigFile((dir / "game.json").string());
    struct Case { const char* over; bool rewardedFills; int errors; };
    // Only over.json turns the rewarded fill off. bad.json gives a number where a boolean is
    // needed, and missing.json is never created; both leave the fill at true and log one error.
    for (const Case& c : {Case{"over.json", false, 0}, Case{"bad.json", true, 1}, Case{"missing.json", true, 1}}) {
        SCOPED_TRACE(c.over);
        ::setenv("OVERTAKE_ADS_CONFIG", (dir / c.over).string().c_str(), 1);
        // The simulation reads its files while it is constructed, so the variable has to be set
        // and the log capture open before the next line, or the errors would be missed.
        LogCapture log;
        AdSimulation sim;
        EXPECT_EQ(sim.Format(AdNetwork::A, AdFormat::Banner).latency, 3.0f);
        EXPECT_EQ(sim.Network(AdNetwork::B).placements.count("P"), 1u);
        EXPECT_EQ(sim.Format(AdNetwork::B, AdFormat::Rewarded).fill, c.rewardedFills);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        if (c.errors) {
            EXPECT_TRUE(log.Contains(c.over));
        }
    }
    ::unsetenv("OVERTAKE_ADS_CONFIG");
    // This setting and the environment variable belong to the whole process. Left in place, they
    // would point later simulations at the folder that is about to be deleted.
    AdSimulation::SetDefaultConfigFile("");
    std::filesystem::remove_all(dir);
}

TEST(AdNetworkATest, InitialisationAndAppStateCallbacksRunOffTheMainThreadAndQueueToIt) {
    adtest::AdWorld w;
    w.sim().Network(AdNetwork::A).initLatency = 0.3f;
    const auto mainThread = std::this_thread::get_id();
    // These are atomic because the callbacks write them on another thread while the test owns them
    // here. The frame number below can be a plain int, since the queue runs its work on the main
    // thread.
    std::atomic<bool> initOnOtherThread{false}, stateOnOtherThread{false};
    std::atomic<int> states{0};
    int queuedRanAtFrame = -1;
    // The outer callback runs on network A's thread and only passes work on; the inner one is run
    // by the main thread during a later frame and notes which frame that was.
    neta::NetA::Initialize([&](const neta::InitializationStatus&) {
        initOnOtherThread = std::this_thread::get_id() != mainThread;
        MainThreadQueue::Enqueue([&] { queuedRanAtFrame = static_cast<int>(Time::frameCount()); });
    });
    const int sub = neta::AppStateNotifier::Subscribe([&](AppState s) {
        stateOnOtherThread = std::this_thread::get_id() != mainThread;
        if (s == AppState::Foreground) ++states;
    });
    // Two frames of 0.1 s stay below the latency of 0.3 s set above.
    w.Run(0.2f);
    EXPECT_FALSE(neta::NetA::IsInitialized()) << "not before its latency";
    while (!neta::NetA::IsInitialized()) w.Frame();
    // The initialised flag alone does not prove that the callback on the other thread has
    // finished. This wait does, and as it runs no frame, the queued work must still be pending
    // afterwards.
    w.sim().WaitForCallbacks();
    EXPECT_TRUE(initOnOtherThread);
    EXPECT_EQ(queuedRanAtFrame, -1) << "queued work waits for the next frame";
    w.Frame();
    EXPECT_EQ(queuedRanAtFrame, static_cast<int>(Time::frameCount()));

    // Losing and regaining focus gives one foreground notification, the only state the subscriber
    // counts.
    w.world->world.NotifyFocus(false);
    w.world->world.NotifyFocus(true);
    w.sim().WaitForCallbacks();
    EXPECT_TRUE(stateOnOtherThread);
    EXPECT_EQ(states, 1);
    neta::AppStateNotifier::Unsubscribe(sub);
    w.world->world.NotifyFocus(true);
    // Waiting before the check gives a wrongly delivered call the time to arrive, so the unchanged
    // count means something.
    w.sim().WaitForCallbacks();
    EXPECT_EQ(states, 1) << "no call after Unsubscribe";
}

TEST(AdNetworkATest, InterstitialLoadsAfterLatencyShowsOnceAndClosesByTouch) {
    adtest::AdWorld w;
    // Format returns a reference into the running simulation, so this assignment takes effect for
    // the load below.
    w.sim().Format(AdNetwork::A, AdFormat::Interstitial).latency = 1.0f;
    neta::InterstitialAd ad("test-a/interstitial");
    int loaded = 0, opened = 0, closed = 0;
    ad.OnAdLoaded = [&] { ++loaded; };
    ad.OnAdOpening = [&] { ++opened; };
    ad.OnAdClosed = [&] { ++closed; };
    ad.LoadAd({});
    w.Run(0.5f);
    EXPECT_FALSE(ad.IsLoaded());
    // The two runs add up to 11 frames or 1.1 s, one frame past the latency of 1 s, whereas the
    // first stopped at 0.5 s.
    w.Run(0.6f);
    ASSERT_TRUE(ad.IsLoaded());
    EXPECT_EQ(loaded, 1);

    ad.Show();
    w.Frame();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(ad.IsLoaded()) << "an ad is used up by its view";
    EXPECT_NE(w.overlay().fullScreenText().find("network A interstitial (test ad)"), std::string::npos);
    ad.Show();  // not loaded any more: nothing
    // The second Show found no loaded ad, so it neither opened a view nor raised the count of
    // shows.
    EXPECT_EQ(w.sim().Shows(AdNetwork::A, AdFormat::Interstitial), 1);
    ASSERT_TRUE(w.TapClose());
    w.Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(w.overlay().fullScreenText(), "");
}

TEST(AdNetworkATest, RewardedViewEndsAsConfiguredAndClosesOnlyAfterItsLength) {
    // Each outcome gets its own world, so no loaded ad, open view or changed behaviour carries
    // over to the next.
    for (ViewOutcome outcome : {ViewOutcome::Completed, ViewOutcome::Skipped, ViewOutcome::Undetermined}) {
        adtest::AdWorld w;
        FormatBehaviour& b = w.sim().Format(AdNetwork::A, AdFormat::Rewarded);
        b.length = 2.0f;
        b.reward = outcome;
        neta::RewardedAd ad("unit");
        std::vector<std::string> events;
        ad.OnUserEarnedReward = [&](const neta::Reward&) { events.push_back("reward"); };
        ad.OnAdClosed = [&] { events.push_back("closed"); };
        ad.LoadAd({});
        w.Run(1.0f);
        ad.Show();
        w.Frame();
        EXPECT_FALSE(w.TapClose()) << "no close control before the view's length";
        // At most one frame of the 2 s has passed, so about 1.9 s remain, and the countdown gives
        // this in whole seconds as 2.
        EXPECT_NE(w.overlay().fullScreenText().find("Reward in 2 s"), std::string::npos) << w.overlay().fullScreenText();
        w.Run(2.0f);
        ASSERT_TRUE(w.TapClose());
        // Only a completed view earns the reward, and it is reported before the close. Skipped and
        // undetermined views report the close alone.
        const std::vector<std::string> expected =
            outcome == ViewOutcome::Completed ? std::vector<std::string>{"reward", "closed"} : std::vector<std::string>{"closed"};
        EXPECT_EQ(events, expected);
    }
}

TEST(AdNetworkATest, ShowFailuresAndScriptedLoadsReachTheAd) {
    adtest::AdWorld w;
    // Scripted outcomes are used up in order, one per load: the first LoadAd fails with "first"
    // and the second fills.
    w.sim().ScriptLoads(AdNetwork::A, AdFormat::Rewarded, {LoadOutcome::Fail("first"), LoadOutcome::Fill()});
    neta::RewardedAd ad("unit");
    std::vector<std::string> errors;
    ad.OnAdFailedToLoad = [&](const neta::AdError& e) { errors.push_back("load: " + e.message); };
    ad.OnAdFailedToShow = [&](const neta::AdError& e) { errors.push_back("show: " + e.message); };
    ad.LoadAd({});
    w.Run(1.0f);
    // The failed load left nothing to show, so this call adds the "not ready" error between the
    // two others.
    ad.Show();
    ad.LoadAd({});
    w.Run(1.0f);
    ASSERT_TRUE(ad.IsLoaded());
    // The ad is loaded by now, so this error concerns the view itself and not a missing ad.
    w.sim().Format(AdNetwork::A, AdFormat::Rewarded).showError = "player broke";
    ad.Show();
    // No frame runs between the last Show and this check, so a show error has to reach the
    // callback within the Show call.
    EXPECT_EQ(errors, (std::vector<std::string>{"load: first", "show: The ad is not ready", "show: player broke"}));
}

TEST(AdNetworkATest, BannersShowWhenLoadedUnlessHiddenAndLeaveWithTheirObject) {
    adtest::AdWorld w;
    // The top banner is held by pointer so that it can be destroyed in the middle of the test
    // while the other banner lives on.
    auto top = std::make_unique<neta::BannerView>("test-a/banner", neta::AdSize::SmartBanner(), neta::AdPosition::Top);
    neta::BannerView custom("unit", neta::AdSize{250, 250}, 0, 50);
    custom.Hide();
    top->LoadAd(neta::AdRequest{}.AddKeyword("game"));
    custom.LoadAd({});
    w.Run(1.0f);
    EXPECT_TRUE(top->visibleOnScreen());
    EXPECT_FALSE(custom.visibleOnScreen()) << "hidden before it loaded: stays hidden";
    EXPECT_EQ(w.overlay().visibleBannerCount(), 1);
    custom.Show();
    w.Frame();
    EXPECT_EQ(w.overlay().visibleBannerCount(), 2);
    // Destroying the object is enough to remove its banner. The count falls from 2 to 1 because
    // the custom banner is still shown.
    top.reset();
    w.Frame();
    EXPECT_EQ(w.overlay().visibleBannerCount(), 1);
}

TEST(AdNetworkATest, AppOpenAdReachesItsCallbackAndPresentsWithItsEvents) {
    adtest::AdWorld w;
    std::shared_ptr<neta::AppOpenAd> kept;
    std::string error;
    // There is no ad object before the load ends: the callback hands over a shared pointer on
    // success or an error on failure. The test must keep the pointer to be able to show the ad
    // later.
    neta::AppOpenAd::Load("test-a/app-open", neta::ScreenOrientation::LandscapeLeft, {},
                          [&](std::shared_ptr<neta::AppOpenAd> ad, const neta::AdError* e) {
                              kept = ad;
                              if (e) error = e->message;
                          });
    w.Run(1.0f);
    ASSERT_TRUE(kept);
    std::vector<std::string> events;
    kept->OnAdDidPresentFullScreenContent = [&] { events.push_back("presented"); };
    kept->OnAdDidRecordImpression = [&] { events.push_back("impression"); };
    kept->OnAdPaid = [&](const neta::AdValue&) { events.push_back("paid"); };
    kept->OnAdDidDismissFullScreenContent = [&] { events.push_back("dismissed"); };
    kept->Show();
    w.Frame();
    ASSERT_TRUE(w.TapClose()) << "an app-open ad closes at once";
    // Dismissal is recorded by the tap itself, with no frame in between, and comes after the
    // presentation, impression and payment events.
    EXPECT_EQ(events, (std::vector<std::string>{"presented", "impression", "paid", "dismissed"}));

    w.sim().Format(AdNetwork::A, AdFormat::AppOpen).fill = false;
    // The first ad is dropped so that the empty pointer checked below cannot be confused with it;
    // the "No fill" text proves that the second callback did run.
    kept.reset();
    neta::AppOpenAd::Load("x", neta::ScreenOrientation::Portrait, {},
                          [&](std::shared_ptr<neta::AppOpenAd> ad, const neta::AdError* e) {
                              kept = ad;
                              if (e) error = e->message;
                          });
    w.Run(1.0f);
    EXPECT_FALSE(kept);
    EXPECT_EQ(error, "No fill");
}

/// Records network B's listener calls.
struct Recorder : netb::InitializationListener, netb::LoadListener, netb::ShowListener {
    // One list serves all three listener interfaces, so the tests can compare the order of
    // initialisation, load and show calls with each other.
    std::vector<std::string> calls;
    void OnInitializationComplete() override { calls.push_back("init"); }
    void OnInitializationFailed(netb::InitializationError e, const std::string& m) override {
        calls.push_back(std::string("init failed ") + netb::ToString(e) + " " + m);
    }
    void OnAdLoaded(const std::string& id) override { calls.push_back("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, netb::LoadError e, const std::string& m) override {
        calls.push_back("load failed " + id + " " + netb::ToString(e) + " " + m);
    }
    // The message is left out here, so expected show failures carry only the placement and the
    // error name.
    void OnShowFailure(const std::string& id, netb::ShowError e, const std::string&) override {
        calls.push_back("show failed " + id + " " + netb::ToString(e));
    }
    void OnShowStart(const std::string& id) override { calls.push_back("start " + id); }
    void OnShowClick(const std::string& id) override { calls.push_back("click " + id); }
    void OnShowComplete(const std::string& id, netb::ShowCompletionState s) override {
        calls.push_back("complete " + id + " " + netb::ToString(s));
    }
};

TEST(AdNetworkBTest, LoadsWaitForInitialisationAndPlacementsServeTheirFormat) {
    adtest::AdWorld w;
    // Network B serves a format by placement id, and an id that is not in this map cannot be
    // loaded.
    w.sim().Network(AdNetwork::B).placements = {{"I", AdFormat::Interstitial}, {"R", AdFormat::Rewarded}};
    w.sim().Format(AdNetwork::B, AdFormat::Rewarded).reward = ViewOutcome::Skipped;
    w.sim().Format(AdNetwork::B, AdFormat::Rewarded).length = 0.5f;
    Recorder r;
    // Nothing has started the network yet, so this load fails. Loads made after Initialize has
    // been called, but before it has completed, are held back instead, as the next group shows.
    netb::NetB::Load("I", &r);
    w.Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"load failed I INITIALIZE_FAILED The network is not initialized"}));
    r.calls.clear();

    netb::NetB::Initialize("1234", true, &r);
    netb::NetB::Load("I", &r);
    netb::NetB::Load("R", &r);
    netb::NetB::Load("unknown", &r);
    w.Run(1.5f);
    // "unknown" was requested last but is reported first among the loads: it is refused as soon as
    // initialisation ends, while the two real placements still have their load latency to wait
    // out.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"init", "load failed unknown INVALID_ARGUMENT Placement unknown was not found",
                                                 "loaded I", "loaded R"}));
    r.calls.clear();

    netb::NetB::Show("I", &r);
    // The refusal does not use up the rewarded ad, which is why the same placement can be shown
    // after the interstitial has closed.
    netb::NetB::Show("R", &r);  // one at a time
    w.Frame();
    ASSERT_TRUE(w.TapClose());
    netb::NetB::Show("I", &r);  // used up by its view
    netb::NetB::Show("R", &r);
    // Five frames cover the view length of 0.5 s, after which the close control is available.
    w.Run(0.5f);
    ASSERT_TRUE(w.TapClose());
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start I", "show failed R ALREADY_SHOWING", "complete I COMPLETED",
                                                 "show failed I NOT_READY", "start R", "complete R SKIPPED"}));
}

TEST(AdNetworkBTest, ALoadWaitingForInitialisationSkipsAListenerDestroyedMeanwhile) {
    // A scene asks for an ad while the network is still starting, then unloads (its listener
    // component goes); initialisation completing later must not reach the dead listener.
    adtest::AdWorld w;
    w.sim().Network(AdNetwork::B).placements = {{"I", AdFormat::Interstitial}};
    Recorder survivor;
    netb::NetB::Initialize("1234", true, &survivor);
    auto gone = std::make_unique<Recorder>();
    // The network gets a plain pointer and the load is still waiting for initialisation when the
    // listener is destroyed, so the network has to learn of the destruction itself.
    netb::NetB::Load("I", gone.get());
    netb::NetB::Load("I", &survivor);
    gone.reset();
    w.Run(1.5f);
    // The survivor's load of the same placement must still arrive: dropping one listener's request
    // may not drop the other's.
    EXPECT_EQ(survivor.calls, (std::vector<std::string>{"init", "loaded I"}));
}

TEST(AdNetworkBTest, RetriesFromAFailureCallbackCostOneRequestPerFrameAndDeadListenersHearNothing) {
    adtest::AdWorld w;
    w.sim().Network(AdNetwork::B).placements = {{"I", AdFormat::Interstitial}};
    w.sim().Format(AdNetwork::B, AdFormat::Interstitial).fill = false;
    // Without latency a failure comes back as early as the simulation allows, so only the rule of
    // one request per frame holds the retries back.
    w.sim().Format(AdNetwork::B, AdFormat::Interstitial).latency = 0;
    struct Retrier : netb::LoadListener {
        int failures = 0;
        void OnAdLoaded(const std::string&) override {}
        void OnAdFailedToLoad(const std::string& id, netb::LoadError, const std::string&) override {
            ++failures;
            // Loading again from inside the failure callback would never end if the new request
            // were answered in the same frame.
            netb::NetB::Load(id, this);
        }
    };
    netb::NetB::Initialize("1234", false, nullptr);
    // Initialisation has to be over first, otherwise the loads would wait for it and the failures
    // counted below would be too few.
    w.Run(1.0f);
    auto retrier = std::make_unique<Retrier>();
    netb::NetB::Load("I", retrier.get());
    w.Run(1.0f);
    // One second is ten frames and so about ten failures; the margin of one on each side leaves
    // open whether the first and last frame count.
    EXPECT_GE(retrier->failures, 9);
    EXPECT_LE(retrier->failures, 11);
    // The last failure has already asked for another load, so a request is pending here. The
    // frames that follow would touch freed memory if its result were still delivered.
    retrier.reset();  // a pending load result must not reach it
    w.Run(0.5f);
    SUCCEED();
}

TEST(AdNetworkBTest, InitialisationFailureIsReported) {
    adtest::AdWorld w;
    w.sim().Network(AdNetwork::B).initError = "servers down";
    Recorder r;
    netb::NetB::Initialize("1234", false, &r);
    w.Run(1.0f);
    // The configured text is passed on as the message, together with a fixed error name, and the
    // network stays uninitialised afterwards.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"init failed INTERNAL_ERROR servers down"}));
    EXPECT_FALSE(netb::NetB::IsInitialized());
}

TEST(AdNetworkBTest, BannerLoadsHiddenShowsAndHidesKeepingIt) {
    adtest::AdWorld w;
    w.sim().Network(AdNetwork::B).placements = {{"Banner", AdFormat::Banner}};
    netb::NetB::Initialize("1234", false, nullptr);
    w.Run(1.0f);
    int loaded = 0;
    netb::Banner::SetPosition(netb::BannerPosition::TopCenter);
    // The two members are the callbacks for success and for failure; the second is left empty
    // because this load is expected to succeed.
    netb::Banner::Load("Banner", {[&] { ++loaded; }, nullptr});
    w.Run(1.0f);
    EXPECT_EQ(loaded, 1);
    // A finished load only makes the banner ready; it takes a Show to put it on screen.
    EXPECT_FALSE(netb::Banner::isShown());
    netb::Banner::Show("Banner");
    w.Frame();
    EXPECT_EQ(w.overlay().visibleBannerCount(), 1);
    netb::Banner::Hide();
    netb::Banner::Show("Banner");
    EXPECT_TRUE(netb::Banner::isShown()) << "hide without destroy keeps the banner";
    // Passing true destroys the banner as well, so the Show that follows has nothing to bring back
    // without another load.
    netb::Banner::Hide(true);
    netb::Banner::Show("Banner");
    EXPECT_FALSE(netb::Banner::isShown());
}

}  // namespace
