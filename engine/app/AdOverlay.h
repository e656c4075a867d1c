#pragma once
// AdOverlay: draws what the simulated ad networks have on screen over the game, as a UI
// canvas above every other (sort order 30000) kept across scene loads — each visible banner
// at its place, and a playing full-screen ad covering the screen (it swallows every touch)
// with its close control: at once for interstitial and app-open ads, after the view's length
// for rewarded ones (a countdown shows until then). Tapping the control closes the ad.
// While a full-screen ad is up the game beneath is paused (ModalPause), from the frame it
// appears to the frame it goes, whichever way it goes.
//
// The canvas measures in the networks' screen units (the screen is 360 units high). Its
// objects exist only once an ad has been on screen; they are rebuilt after being destroyed.
//
// Where banners are is public (BannerRects, ScreenRectOf): screen layouts read it to keep
// their buttons out from under them (a banner swallows the touches on it).

#include "engine/ads/AdSimulation.h"
#include "engine/core/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace engine {

class Button;
class RectTransform;
class Text;

class AdOverlay : public WorldSystem {
public:
    static constexpr int SortOrder = 30000;
    static constexpr float ScreenUnitsHigh = 360.0f;

    /// A banner on screen: which one ("A banner", "A banner 250x250", "B banner") and where.
    struct BannerRect {
        std::string name;
        Rect screen;  ///< pixels, origin bottom-left (as RectTransform::screenRect)
    };
    /// Where a banner of this frame sits on a screen of this size, in pixels (origin
    /// bottom-left): the frame's network units times max(1, height / 360).
    static Rect ScreenRectOf(const ads::BannerFrame& frame, float screenWidth, float screenHeight);
    /// The banners on screen now (the networks' visible banners, whether or not the overlay
    /// has drawn them yet), on the current screen.
    static std::vector<BannerRect> BannerRects();
    /// The name BannerRects gives a banner of this network and frame.
    static std::string BannerName(ads::AdNetwork network, const ads::BannerFrame& frame);

    void OnAttach(World& world) override { world_ = &world; }
    /// Brings the overlay in line with the networks after the frame's game code has run.
    void LateUpdate() override;

    /// The overlay's root (nullptr before the first ad); the close control and the texts, for tests.
    SceneObject* root() const { return root_.Get(); }
    Button* closeButton() const;
    std::string fullScreenText() const;
    int visibleBannerCount() const;

private:
    void Build();
    void SyncBanners(const std::vector<const ads::SimulatedAd*>& banners);
    void SyncFullScreen(const std::optional<ads::AdSimulation::FullScreenView>& view);

    World* world_ = nullptr;
    Ref<SceneObject> root_;
    Ref<SceneObject> bannerLayer_;
    Ref<SceneObject> fullScreen_;
    Ref<Text> title_;
    Ref<Text> info_;
    Ref<SceneObject> close_;
    std::vector<Ref<SceneObject>> banners_;
    int pause_ = 0;  ///< the ModalPause entry of the full-screen ad on screen, 0 when none
};

}  // namespace engine
