#pragma once
// NetA InterstitialAd: a full-screen network A ad. IsLoaded is the network's own state: true
// from a successful load until the ad is shown (an ad shows once). Events run on the main thread.

#include "engine/ads/NetATypes.h"
#include "engine/ads/SimulatedAd.h"

#include <functional>

namespace engine::neta {

class InterstitialAd : public ads::SimulatedAd {
public:
    explicit InterstitialAd(std::string adUnitId);

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loadedAtNetwork() && !destroyed_; }
    /// Shows a loaded ad; does nothing otherwise.
    void Show();
    void Destroy();
    bool destroyed() const { return destroyed_; }

protected:
    void OnLoadResult(const ads::LoadOutcome& outcome) override;
    void OnPresented() override;
    void OnDismissed(ads::ViewOutcome outcome) override;

private:
    bool destroyed_ = false;
};

}  // namespace engine::neta
