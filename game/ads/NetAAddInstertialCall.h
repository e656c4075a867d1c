#pragma once
// NetAAddInstertialCall: starts network A and handles its interstitial and app-open ads.
//
//  - Before its first frame tick: offline, it writes "No Internet Connection" into
//    "TextInternetDetail" (when present) and does nothing more. Online it sets the iOS
//    pause option, initialises network A and subscribes to the app-state notifier. Both
//    callbacks arrive on the network's own thread: they only log and queue the rest to the
//    main thread (the initialised flag, both banner requests, the interstitial, the app-open ad).
//  - The interstitial's loaded flag is set by a load and cleared only by a failed load; a
//    show asks the network's own ad whether it is still loaded. A closed interstitial is
//    replaced at once.
//  - App-open: a loaded ad may be shown until 4 hours after it loaded; a return to the
//    foreground shows it when available (never a second one over the first), otherwise
//    requests a new one.

#include "engine/ads/NetAInterstitialAd.h"
#include "game/ads/AppOpenAdFlow.h"

#include <memory>

class NetAAddInstertialCall : public engine::Component, public AppOpenAdFlow {
    OVERTAKE_COMPONENT(NetAAddInstertialCall)
public:
    std::unique_ptr<engine::neta::InterstitialAd> interstitial;
    bool isNetAAddloaded = false;
    bool isNetAInitialized = false;

    void LoadInstersialNetA() { RequestInterstitial(); }
    void ShowInstersialNetA();
    void DestroyInstersialNetA();
    void RequestInterstitial();

    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd() { AppOpenAdFlow::ShowAppOpenAd(*this); }
    /// The network's app-state callback (on the network's thread).
    void OnAppStateChanged(engine::neta::AppState state);

    void Start() override;
    void OnDestroy() override;

private:
    /// Main thread, once the network reported its initialisation complete.
    void OnInitialized();
    void RequestAppOpen() override;
    int appStateSubscription_ = 0;
    engine::Ref<NetAAddInstertialCall> self_;  ///< copied into work queued from the network's thread
};
