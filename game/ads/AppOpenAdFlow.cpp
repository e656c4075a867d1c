#include "game/ads/AppOpenAdFlow.h"

#include "engine/ads/MainThreadQueue.h"
#include "engine/core/Log.h"

#include <cinttypes>
#include <cstdio>

using namespace engine;
using engine::ads::MainThreadQueue;

void AppOpenAdFlow::PrintStatus(const std::string& message) { Log::Info(message); }

bool AppOpenAdFlow::IsAppOpenAdAvailable() const {
    // An ad loaded at 10:00 expires at 14:00: 13:59 still passes, 14:00 exactly does not.
    return !isShowingAppOpenAd && appOpenAd && WallClock::Now() < appOpenExpireTime;
}

void AppOpenAdFlow::LoadAppOpenAd(Component& owner, const std::string& id, neta::ScreenOrientation orientation) {
    Ref<Component> alive(&owner);
    neta::AppOpenAd::Load(id, orientation, neta::AdRequest{},
                          [this, alive](std::shared_ptr<neta::AppOpenAd> ad, const neta::AdError* error) {
                              if (!alive) return;  // the component went away meanwhile
                              if (error) {
                                  PrintStatus("App Open ad failed to load with error: " + error->GetMessage());
                                  return;
                              }
                              PrintStatus("App Open ad loaded. Please background the app and return.");
                              if (appOpenAd) ForgetAd();  // the one held before goes, on screen or not
                              appOpenAd = std::move(ad);
                              appOpenExpireTime = WallClock::Now() + APPOPEN_TIMEOUT;
                          });
}

// Runs inside the ad's dismissed or failed callback. The move leaves appOpenAd null, so nothing is
// available until another load succeeds.
void AppOpenAdFlow::ForgetAd() {
    isShowingAppOpenAd = false;
    if (appOpenAd) appOpenAd->Destroy();
    // The ad's own callback may be running: it is freed once that returns.
    if (auto ad = std::move(appOpenAd)) MainThreadQueue::Enqueue([ad] {});
}

void AppOpenAdFlow::ShowAppOpenAd(Component&) {
    // The flag follows the screen: an ad that went away without a dismissal (destroyed,
    // withdrawn) no longer counts as showing.
    if (isShowingAppOpenAd && !(appOpenAd && appOpenAd->showing())) ForgetAd();
    // Back while one is on screen: it stays, and no new one is asked for to replace it.
    if (isShowingAppOpenAd) return;
    if (!IsAppOpenAdAvailable()) {
        RequestAppOpen();
        return;
    }
    neta::AppOpenAd& ad = *appOpenAd;
    ad.OnAdDidDismissFullScreenContent = [this] {
        PrintStatus("App Open ad dismissed.");
        ForgetAd();
    };
    ad.OnAdDidFailToPresentFullScreenContent = [this](const neta::AdError& e) {
        PrintStatus("App Open ad failed to present with error: " + e.GetMessage());
        ForgetAd();
    };
    ad.OnAdDidPresentFullScreenContent = [] { PrintStatus("App Open ad opened."); };
    ad.OnAdDidRecordImpression = [] { PrintStatus("App Open ad recorded an impression."); };
    ad.OnAdPaid = [](const neta::AdValue& value) {
        PrintStatus(Log::Join("App Open ad received a paid event.", " (currency: ", value.currencyCode, ", value: ", value.value));
    };
    isShowingAppOpenAd = true;
    ad.Show();
}

void AppOpenAdFlow::QueueAppStateChange(neta::AppState state, Ref<Component> owner) {
    PrintStatus(std::string("App State is ") + neta::ToString(state));
    // The owner is tested when the queue runs the work, since it may be destroyed while the work
    // waits.
    MainThreadQueue::Enqueue([this, state, owner] {
        if (!owner) return;
        if (state == neta::AppState::Foreground) ShowAppOpenAd(*owner);
    });
}
