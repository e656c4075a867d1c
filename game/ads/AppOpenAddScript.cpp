/*
 * Drives the shared app-open flow from app-state changes alone: Start subscribes, each change goes
 * to the flow's queue, and OnDestroy unsubscribes.
 */
#include "game/ads/AppOpenAddScript.h"

#include "engine/ads/NetA.h"
#include "engine/data/Reflect.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;

void AppOpenAddScript::Start() {
    // Set before subscribing, because OnAppStateChanged passes self_ on with the queued work.
    self_ = this;
    appStateSubscription_ = neta::AppStateNotifier::Subscribe([this](neta::AppState state) { OnAppStateChanged(state); });
}

void AppOpenAddScript::OnDestroy() {
    // Zero stands for no subscription. The subscribed lambda holds a raw `this`, so it must not
    // outlast the component.
    if (appStateSubscription_) neta::AppStateNotifier::Unsubscribe(appStateSubscription_);
    appStateSubscription_ = 0;
}

void AppOpenAddScript::RequestAppOpen() {
    const std::string id = TestModesAllNetworks::IdFor(GetComponent<TestModesAllNetworks>(), TestModesAllNetworks::AppOpenTestId, "unused");
    LoadAppOpenAd(*this, id, neta::ScreenOrientation::Portrait);
}

void AppOpenAddScript::Reflect(TypeBuilder<AppOpenAddScript>& t) {
    t.Message("RequestAndLoadAppOpenAd", &AppOpenAddScript::RequestAndLoadAppOpenAd);
    t.Message("ShowAppOpenAd", &AppOpenAddScript::ShowAppOpenAd);
}

OVERTAKE_REGISTER_COMPONENT(AppOpenAddScript)
