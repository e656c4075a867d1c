/*
 * Builds a banner's frame from an anchor or x/y and leaves loading to SimulatedAd, whose answer
 * returns through OnLoadResult. The destroyed and hidden flags outlast each load and decide what
 * later loads and taps do.
 */
#include "engine/ads/NetABannerView.h"

namespace engine::neta {

using Anchor = ads::BannerFrame::Anchor;

namespace {
Anchor AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return Anchor::TopCenter;
        case AdPosition::Bottom: return Anchor::BottomCenter;
        case AdPosition::TopLeft: return Anchor::TopLeft;
        case AdPosition::TopRight: return Anchor::TopRight;
        case AdPosition::BottomLeft: return Anchor::BottomLeft;
        case AdPosition::BottomRight: return Anchor::BottomRight;
        // Center has no case of its own and arrives here.
        default: return Anchor::Center;
    }
}
}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : SimulatedAd(ads::AdNetwork::A, ads::AdFormat::Banner, std::move(adUnitId)) {
    frame = {AnchorOf(position), 0, 0, size.width, size.height};
    testAd = IsTestAdUnit(unitId());
}

BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : SimulatedAd(ads::AdNetwork::A, ads::AdFormat::Banner, std::move(adUnitId)) {
    // Custom is the anchor that makes x and y count; the other constructor leaves them at 0.
    frame = {Anchor::Custom, x, y, size.width, size.height};
    testAd = IsTestAdUnit(unitId());
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    request_ = request;
    RequestLoad();
}

void BannerView::Destroy() {
    // From here on LoadAd returns early and visibleOnScreen is false.
    destroyed_ = true;
    Withdraw();
}

void BannerView::Tap() {
    if (!visibleOnScreen()) return;
    if (OnAdOpening) OnAdOpening();
    if (OnAdClosed) OnAdClosed();
}

void BannerView::OnLoadResult(const ads::LoadOutcome& outcome) {
    if (outcome.fill) {
        // Set before the callback, so a Hide called from OnAdLoaded has the last word.
        bannerVisible = !hidden_;  // a loaded banner shows unless the game hid it
        if (OnAdLoaded) OnAdLoaded();
    } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad(AdError{outcome.message});
    }
}

}  // namespace engine::neta
