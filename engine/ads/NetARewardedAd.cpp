/*
 * Passes loads and shows straight to SimulatedAd and maps its results to the game's callbacks,
 * granting the reward only for a completed view.
 */
#include "engine/ads/NetARewardedAd.h"

namespace engine::neta {

RewardedAd::RewardedAd(std::string adUnitId) : SimulatedAd(ads::AdNetwork::A, ads::AdFormat::Rewarded, std::move(adUnitId)) {
    testAd = IsTestAdUnit(unitId());
}

void RewardedAd::LoadAd(const AdRequest&) { RequestLoad(); }

// There is no IsLoaded check, so that a show that cannot play reaches OnShowFailed and the game
// hears of it.
void RewardedAd::Show() { Present(); }

void RewardedAd::OnLoadResult(const ads::LoadOutcome& outcome) {
    if (outcome.fill) {
        if (OnAdLoaded) OnAdLoaded();
    } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad(AdError{outcome.message});
    }
}

void RewardedAd::OnPresented() {
    if (OnAdOpening) OnAdOpening();
}

void RewardedAd::OnShowFailed(ads::ShowFailure, const std::string& message) {
    if (OnAdFailedToShow) OnAdFailedToShow(AdError{message});
}

void RewardedAd::OnDismissed(ads::ViewOutcome outcome) {
    if (outcome == ads::ViewOutcome::Completed && OnUserEarnedReward) OnUserEarnedReward(reward);
    if (OnAdClosed) OnAdClosed();
}

}  // namespace engine::neta
