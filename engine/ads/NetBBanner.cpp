/*
 * Keeps network B's single banner in the simulation under one fixed key. Each Load hands over a
 * new BannerAd with its own callbacks and the current anchor; the other calls find it again
 * through Current and do nothing, or answer false, when there is none. The chosen position lives
 * outside the banner, so it carries over from one to the next.
 */
#include "engine/ads/NetBBanner.h"

#include "engine/ads/AdSimulation.h"

namespace engine::netb {

using ads::AdFormat;
using ads::AdNetwork;
using ads::AdSimulation;
using Anchor = ads::BannerFrame::Anchor;

namespace {

const char* const BannerKey = "B:banner";

/// Network B's banner of the moment (one at a time), hidden until shown.
class BannerAd : public ads::SimulatedAd {
public:
    BannerAd(const std::string& placementId, Anchor anchor, BannerLoadOptions options)
        : SimulatedAd(AdNetwork::B, AdFormat::Banner, placementId), options_(std::move(options)) {
        frame = {anchor, 0, 0, 320, 50};
        testAd = AdSimulation::Current().session(AdNetwork::B).testMode;
    }
    void Load() { RequestLoad(); }
    /// Reports a failure at the next frame (a retry from the callback never recurses).
    void FailLater(const std::string& message) {
        // The callback is copied into the delayed call, so the report does not depend on this
        // banner, which may be replaced or dropped by then.
        if (auto callback = options_.errorCallback) AdSimulation::Current().After(0, [callback, message] { callback(message); });
    }

protected:
    void OnLoadResult(const ads::LoadOutcome& outcome) override {
        if (outcome.fill) {
            // bannerVisible is left alone, so a first load stays hidden until Show.
            if (options_.loadCallback) options_.loadCallback();
        } else {
            if (options_.errorCallback) options_.errorCallback(outcome.message);
        }
    }

private:
    BannerLoadOptions options_;
};

Anchor& Position() {
    // Shared by all calls and starts at the bottom centre until SetPosition changes it.
    static Anchor anchor = Anchor::BottomCenter;
    return anchor;
}

Anchor AnchorOf(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft: return Anchor::TopLeft;
        case BannerPosition::TopCenter: return Anchor::TopCenter;
        case BannerPosition::TopRight: return Anchor::TopRight;
        case BannerPosition::BottomLeft: return Anchor::BottomLeft;
        case BannerPosition::BottomCenter: return Anchor::BottomCenter;
        case BannerPosition::BottomRight: return Anchor::BottomRight;
        default: return Anchor::Center;
    }
}

BannerAd* Current() { return dynamic_cast<BannerAd*>(AdSimulation::Current().Kept(BannerKey)); }

}  // namespace

void Banner::SetPosition(BannerPosition position) {
    Position() = AnchorOf(position);
    // Moves a banner that already exists at once; otherwise the next Load picks the anchor up.
    if (BannerAd* b = Current()) b->frame.anchor = Position();
}

void Banner::Load(const std::string& placementId, BannerLoadOptions options) {
    AdSimulation& sim = AdSimulation::Current();
    // Done before the checks, because the banner now owns the callbacks that a refusal must reach.
    auto& banner = static_cast<BannerAd&>(sim.Keep(BannerKey, std::make_unique<BannerAd>(placementId, Position(), std::move(options))));
    const auto& known = sim.Network(AdNetwork::B).placements;
    auto it = known.find(placementId);
    // Unlike a full-screen load, a banner load does not wait for initialisation and fails instead.
    if (!sim.initialized(AdNetwork::B)) banner.FailLater("The network is not initialized");
    else if (it == known.end() || it->second != AdFormat::Banner) banner.FailLater("Placement " + placementId + " is not a banner placement");
    else banner.Load();
}

void Banner::Show(const std::string& placementId, BannerOptions options) {
    BannerAd* b = Current();
    // With a banner loaded for "a", a Show for "b" ends here without a callback.
    if (!b || b->unitId() != placementId || !b->loadedAtNetwork()) return;
    b->bannerVisible = true;
    if (options.showCallback) options.showCallback();
}

void Banner::Hide(bool destroy) {
    BannerAd* b = Current();
    if (!b) return;
    b->bannerVisible = false;
    // Comes last, since b must not be used once the simulation has dropped the banner.
    if (destroy) AdSimulation::Current().Drop(BannerKey);
}

bool Banner::isLoaded() {
    BannerAd* b = Current();
    return b && b->loadedAtNetwork();
}

bool Banner::isShown() {
    BannerAd* b = Current();
    return b && b->loadedAtNetwork() && b->bannerVisible;
}

}  // namespace engine::netb
