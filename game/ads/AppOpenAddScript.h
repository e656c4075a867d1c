#pragma once
// AppOpenAddScript: a stand-alone app-open ad, the alternative to the one NetAAddInstertialCall
// handles. It only subscribes to the app-state notifier before its first frame tick (no first
// request): the first return to the foreground requests an ad, a later one shows it. Portrait
// orientation; the test id in test mode (the switch on its own object), else the fixed id "unused".

#include "game/ads/AppOpenAdFlow.h"

class AppOpenAddScript : public engine::Component, public AppOpenAdFlow {
    OVERTAKE_COMPONENT(AppOpenAddScript)
public:
    void RequestAndLoadAppOpenAd() { RequestAppOpen(); }
    void ShowAppOpenAd() { AppOpenAdFlow::ShowAppOpenAd(*this); }
    void OnAppStateChanged(engine::neta::AppState state) { QueueAppStateChange(state, self_); }

    void Start() override;
    void OnDestroy() override;

private:
    void RequestAppOpen() override;
    int appStateSubscription_ = 0;
    engine::Ref<engine::Component> self_;
};
