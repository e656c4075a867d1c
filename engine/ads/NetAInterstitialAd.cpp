/*
 * Forwards loads and shows of a full-screen ad to SimulatedAd and turns the results into the
 * game's optional callbacks.
 */
#include "engine/ads/NetAInterstitialAd.h"

namespace engine::neta {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : SimulatedAd(ads::AdNetwork::A, ads::AdFormat::Interstitial, std::move(adUnitId)) {
    testAd = IsTestAdUnit(unitId());
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (!destroyed_) RequestLoad();
}

void InterstitialAd::Show() {
    // An ad that is not loaded, or is destroyed, stops here, so Present is not asked and no
    // callback runs.
    if (IsLoaded()) Present();
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    Withdraw();
}

void InterstitialAd::OnLoadResult(const ads::LoadOutcome& outcome) {
    if (outcome.fill) {
        if (OnAdLoaded) OnAdLoaded();
    } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad(AdError{outcome.message});
    }
}

void InterstitialAd::OnPresented() {
    if (OnAdOpening) OnAdOpening();
}

void InterstitialAd::OnDismissed(ads::ViewOutcome) {
    if (OnAdClosed) OnAdClosed();
}

}  // namespace engine::neta
