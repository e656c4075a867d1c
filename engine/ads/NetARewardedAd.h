#pragma once
// NetA RewardedAd: a full-screen network A video the player watches for a reward. The
// close control appears after the view's length; a completed view raises
// OnUserEarnedReward before OnAdClosed, a skipped or undetermined one only OnAdClosed.
// A show that cannot play raises OnAdFailedToShow. Events run on the main thread.

#include "engine/ads/NetATypes.h"
#include "engine/ads/SimulatedAd.h"

#include <functional>

namespace engine::neta {

class RewardedAd : public ads::SimulatedAd {
public:
    explicit RewardedAd(std::string adUnitId);

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void(const Reward&)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loadedAtNetwork(); }
    void Show();
    /// The reward the network reports (its own amount and type).
    Reward reward;

protected:
    void OnLoadResult(const ads::LoadOutcome& outcome) override;
    void OnPresented() override;
    void OnShowFailed(ads::ShowFailure reason, const std::string& message) override;
    void OnDismissed(ads::ViewOutcome outcome) override;
};

}  // namespace engine::neta
