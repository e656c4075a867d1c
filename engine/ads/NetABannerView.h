#pragma once
// NetA BannerView: a network A banner at an anchor or at x/y (network screen units from the
// top-left). Like the real thing it appears as soon as it has loaded unless hidden after;
// Hide keeps it loaded, Destroy removes it. Events run on the main thread.

#include "engine/ads/NetATypes.h"
#include "engine/ads/SimulatedAd.h"

#include <functional>

namespace engine::neta {

class BannerView : public ads::SimulatedAd {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, int x, int y);

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;  ///< the player tapped the banner
    std::function<void()> OnAdClosed;   ///< the player came back from the banner's page

    void LoadAd(const AdRequest& request);
    void Show() { hidden_ = false; bannerVisible = true; }
    void Hide() { hidden_ = true; bannerVisible = false; }
    void Destroy();
    bool destroyed() const { return destroyed_; }
    const AdRequest& lastRequest() const { return request_; }
    /// Drawn on screen now (loaded and not hidden).
    bool visibleOnScreen() const { return bannerVisible && loadedAtNetwork() && !destroyed_; }
    /// A tap on the banner: opening, then closed when the player returns.
    void Tap();

protected:
    void OnLoadResult(const ads::LoadOutcome& outcome) override;

private:
    AdRequest request_;
    bool destroyed_ = false;
    bool hidden_ = false;  ///< hidden by the game: a later load keeps it hidden
};

}  // namespace engine::neta
