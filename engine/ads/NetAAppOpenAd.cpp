/*
 * Implements network A's app-open ad on top of SimulatedAd: Load creates the ad and requests it,
 * the result goes to the load callback once, and show events are passed to whichever handlers the
 * game has set.
 */
#include "engine/ads/NetAAppOpenAd.h"

namespace engine::neta {

AppOpenAd::AppOpenAd(std::string adUnitId, ScreenOrientation orientation)
    : SimulatedAd(ads::AdNetwork::A, ads::AdFormat::AppOpen, std::move(adUnitId)), orientation_(orientation) {
    testAd = IsTestAdUnit(unitId());
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest&, LoadCallback callback) {
    auto ad = std::make_shared<AppOpenAd>(adUnitId, orientation);
    ad->loadCallback_ = std::move(callback);
    // The ad owns itself while the load is pending; otherwise it would be destroyed when Load
    // returns. OnLoadResult moves this reference out, which ends the cycle.
    ad->self_ = ad;
    ad->RequestLoad();
}

void AppOpenAd::Show() {
    if (!destroyed_) Present();
}

void AppOpenAd::Destroy() {
    destroyed_ = true;
    Withdraw();
}

void AppOpenAd::OnLoadResult(const ads::LoadOutcome& outcome) {
    std::shared_ptr<AppOpenAd> keep = std::move(self_);  // from here the game holds the ad, or nobody
    LoadCallback callback = std::move(loadCallback_);
    if (!callback) return;
    if (outcome.fill) {
        callback(keep, nullptr);
    } else {
        // The error lives on the stack, so its pointer is valid only during the callback.
        const AdError error{outcome.message};
        callback(nullptr, &error);
    }
}

void AppOpenAd::OnPresented() {
    if (OnAdDidPresentFullScreenContent) OnAdDidPresentFullScreenContent();
    if (OnAdDidRecordImpression) OnAdDidRecordImpression();
    if (OnAdPaid) OnAdPaid(AdValue{"USD", 12000});
}

void AppOpenAd::OnShowFailed(ads::ShowFailure, const std::string& message) {
    if (OnAdDidFailToPresentFullScreenContent) OnAdDidFailToPresentFullScreenContent(AdError{message});
}

void AppOpenAd::OnDismissed(ads::ViewOutcome) {
    if (OnAdDidDismissFullScreenContent) OnAdDidDismissFullScreenContent();
}

}  // namespace engine::neta
