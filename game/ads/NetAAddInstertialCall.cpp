/*
 * Brings network A up and then keeps an interstitial and an app-open ad supplied. Start registers
 * two callbacks that arrive off the main thread and hand their work to the queue; the first leads
 * to OnInitialized, which makes the initial requests, the second to the shared app-open flow. Unit
 * ids are looked up afresh for each request.
 */
#include "game/ads/NetAAddInstertialCall.h"

#include "engine/ads/MainThreadQueue.h"
#include "engine/ads/NetA.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/NetAAddBannerCall.h"
#include "game/ads/NetACustomeBannerCall.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;
using engine::ads::MainThreadQueue;

void NetAAddInstertialCall::Start() {
    // Leaving here means no subscription was made, so appStateSubscription_ stays 0 and OnDestroy
    // has nothing to undo.
    if (!adlookup::OnlineOrTell()) return;
    // Must precede both registrations below, as their callbacks rely on this reference.
    self_ = this;
    neta::NetA::SetiOSAppPauseOnBackground(true);
    // Both callbacks run on the network's thread: they log and queue, nothing more.
    Ref<NetAAddInstertialCall> self = self_;
    neta::NetA::Initialize([self](const neta::InitializationStatus&) {
        Log::Info("Initialization complete.");
        MainThreadQueue::Enqueue([self] {
            // Initialisation may finish after the component is destroyed, so the reference is
            // tested on the main thread just before use.
            if (self) self->OnInitialized();
        });
    });
    appStateSubscription_ = neta::AppStateNotifier::Subscribe([this](neta::AppState state) { OnAppStateChanged(state); });
}

void NetAAddInstertialCall::OnDestroy() {
    // The subscribed lambda captures a raw `this`, so the subscription has to end with the
    // component.
    if (appStateSubscription_) neta::AppStateNotifier::Unsubscribe(appStateSubscription_);
    appStateSubscription_ = 0;
}

void NetAAddInstertialCall::OnAppStateChanged(neta::AppState state) { QueueAppStateChange(state, self_); }

void NetAAddInstertialCall::OnInitialized() {
    isNetAInitialized = true;
    // Either banner component may be absent from this object; the interstitial and app-open
    // requests go out regardless.
    if (auto* banner = GetComponent<NetAAddBannerCall>()) banner->RequestBanner();
    if (auto* custom = GetComponent<NetACustomeBannerCall>()) custom->RequestBanner();
    RequestInterstitial();
    RequestAndLoadAppOpenAd();
}

void NetAAddInstertialCall::RequestInterstitial() {
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    const std::string id = TestModesAllNetworks::IdFor(adlookup::TestModesAbove(*this), TestModesAllNetworks::InterstitialTestId,
                                                       ids ? ids->NetAInterstitialID : std::string());
    if (interstitial) interstitial->Destroy();
    // OnAdClosed calls this method from inside the old ad's own event, so freeing the ad right
    // here would destroy the handler while it runs.
    adlookup::ReleaseLater(std::move(interstitial));
    interstitial = std::make_unique<neta::InterstitialAd>(id);
    // The handlers are attached before LoadAd, so that no result can arrive unheard.
    interstitial->OnAdLoaded = [this] {
        Log::Info("HandleAdLoaded event received");
        isNetAAddloaded = true;
    };
    interstitial->OnAdFailedToLoad = [this](const neta::AdError&) { isNetAAddloaded = false; };
    interstitial->OnAdOpening = [] { Log::Info("HandleAdOpened event received"); };
    interstitial->OnAdClosed = [this] {
        Log::Info("HandleAdClosed event received");
        RequestInterstitial();
    };
    interstitial->LoadAd(neta::AdRequest{});
}

void NetAAddInstertialCall::ShowInstersialNetA() {
    // Does nothing when no ad exists or it is not ready; isNetAAddloaded is not consulted, since
    // it stays true after a view.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void NetAAddInstertialCall::DestroyInstersialNetA() {
    if (interstitial) interstitial->Destroy();
}

void NetAAddInstertialCall::RequestAndLoadAppOpenAd() { RequestAppOpen(); }

void NetAAddInstertialCall::RequestAppOpen() {
    PrintStatus("Requesting App Open ad.");
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    const std::string id = TestModesAllNetworks::IdFor(adlookup::TestModesAbove(*this), TestModesAllNetworks::AppOpenTestId,
                                                       ids ? ids->NetAAdOpen : std::string());
    // This owner asks for landscape, unlike AppOpenAddScript, which passes portrait to the same
    // flow.
    LoadAppOpenAd(*this, id, neta::ScreenOrientation::LandscapeLeft);
}

void NetAAddInstertialCall::Reflect(TypeBuilder<NetAAddInstertialCall>& t) {
    t.Message("LoadInstersialNetA", &NetAAddInstertialCall::LoadInstersialNetA);
    t.Message("ShowInstersialNetA", &NetAAddInstertialCall::ShowInstersialNetA);
    t.Message("DestroyInstersialNetA", &NetAAddInstertialCall::DestroyInstersialNetA);
    t.Message("RequestAndLoadAppOpenAd", &NetAAddInstertialCall::RequestAndLoadAppOpenAd);
    t.Message("ShowAppOpenAd", &NetAAddInstertialCall::ShowAppOpenAd);
}

OVERTAKE_REGISTER_COMPONENT(NetAAddInstertialCall)
