/*
 * Mirrors what the ad simulation has on screen into a UI canvas. Once a frame LateUpdate reads the
 * visible banners and the full-screen view, brings the game's pause in line, builds the canvas on
 * first need and has the two Sync methods overwrite what its objects show. Data flows one way,
 * except that the close button asks the simulation to close its ad. ScreenRectOf works out banner
 * places from the frames alone, without the canvas, so its arithmetic must stay in step with
 * SyncBanners.
 */
#include "engine/app/AdOverlay.h"

#include "engine/app/ModalPause.h"
#include "engine/scene/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

using ads::AdFormat;
using ads::AdSimulation;
using Anchor = ads::BannerFrame::Anchor;

namespace {

// Anchors are fractions of the parent, and the size is added to the span between them: equal
// anchors give a fixed size, while {0, 0} to {1, 1} with size zero fills the parent.
SceneObject* AddElement(World& world, const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 size, Vector2 position) {
    SceneObject* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->SetAnchoredPosition(position);
    return o;
}

Text* AddLabel(World& world, const std::string& name, Transform* parent, Vector2 position, int fontSize) {
    SceneObject* o = AddElement(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 40}, position);
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // The label takes no touches, so a tap on the X lands on the button's image behind it.
    t->raycastTarget = false;
    t->color = Color::White();
    return t;
}

/// Anchor fraction (x, y with y up) of a banner anchor.
Vector2 AnchorPoint(Anchor a) {
    // SyncBanners uses the fraction as anchor and pivot at once, which puts the banner's own
    // corner on the same corner of the screen: TopRight gives {1, 1} for both.
    switch (a) {
        case Anchor::TopLeft: return {0, 1};
        case Anchor::TopCenter: return {0.5f, 1};
        case Anchor::TopRight: return {1, 1};
        case Anchor::BottomLeft: return {0, 0};
        case Anchor::BottomCenter: return {0.5f, 0};
        case Anchor::BottomRight: return {1, 0};
        case Anchor::Center: return {0.5f, 0.5f};
        default: return {0, 1};  // custom: x and y from the top-left corner
    }
}

std::string Describe(ads::AdNetwork network, AdFormat format, bool testAd) {
    std::string s = std::string("Ad: ") + ads::ToString(network) + " " + (format == AdFormat::AppOpen ? "app-open" : ads::ToString(format));
    if (testAd) s += " (test ad)";
    return s;
}

}  // namespace

void AdOverlay::Build() {
    World& world = *world_;
    SceneObject* root = world.CreateObject("AdOverlay");
    root->AddComponent<Canvas>()->sortOrder = SortOrder;
    root->AddComponent<CanvasScaler>();
    world.DontDestroyOnLoad(root);
    root_ = root;
    // Banners draw under the full-screen ad: their container comes first.
    bannerLayer_ = AddElement(world, "Banners", &root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    SceneObject* full = AddElement(world, "FullScreenAd", &root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    full->AddComponent<Image>()->color = Color(0.06f, 0.09f, 0.13f, 0.96f);
    title_ = AddLabel(world, "Title", &full->transform(), {0, 30}, 26);
    info_ = AddLabel(world, "Info", &full->transform(), {0, -20}, 16);
    SceneObject* close = AddElement(world, "Close", &full->transform(), {1, 1}, {1, 1}, {1, 1}, {56, 56}, {-8, -8});
    close->AddComponent<Image>()->color = Color(0.85f, 0.85f, 0.85f, 1.0f);
    // Looks up the current simulation at the tap, so the button holds no pointer to one. The panel
    // is not hidden here: SyncFullScreen does that once the simulation has no view left.
    close->AddComponent<Button>()->onClick.AddListener([] { AdSimulation::Current().CloseShowingAd(); });
    Text* x = AddLabel(world, "Label", &close->transform(), {0, 0}, 30);
    x->SetText(std::string(1, 'X'));
    x->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    x->GetComponent<RectTransform>()->sizeDelta = {56, 56};
    close_ = close;
    fullScreen_ = full;
    full->SetActive(false);
}

void AdOverlay::LateUpdate() {
    auto* sim = world_ ? world_->GetSystem<AdSimulation>() : nullptr;
    if (!sim) return;
    // Both are read once, so the pause, the build and the drawing below work from the same state.
    // The pause call is made only when the view and pause_ disagree, that is when an ad has
    // appeared or gone.
    auto banners = sim->VisibleBanners();
    auto view = sim->Showing();
    // A full-screen ad pauses the game beneath it for as long as it is up, however it goes.
    if (view.has_value() != (pause_ != 0)) ModalPause::Current().Track(view.has_value(), pause_, "full-screen ad");
    if (!root_ || !bannerLayer_) {
        if (banners.empty() && !view) return;
        // The old entries belong to the canvas being replaced, so they go before Build makes a new
        // one and SyncBanners refills the list.
        banners_.clear();
        Build();
    }
    // The canvas measures in network units: 360 of them from the bottom to the top of the screen.
    root_->GetComponent<CanvasScaler>()->scaleFactor = std::max(1.0f, Screen::height() / ScreenUnitsHigh);
    SyncBanners(banners);
    SyncFullScreen(view);
}

// The banner objects are a pool matched to the visible banners by index, not by ad. It grows to
// the largest number seen: after two banners drop to one it still holds two, the second inactive.
// An object can stand for a different ad on the next frame, so its place, colour and label are
// written anew each time.
void AdOverlay::SyncBanners(const std::vector<const ads::SimulatedAd*>& banners) {
    World& world = *world_;
    while (banners_.size() < banners.size()) {
        SceneObject* b = AddElement(world, "Banner", &bannerLayer_->transform(), {0, 1}, {0, 1}, {0, 1}, {320, 50}, {0, 0});
        b->AddComponent<Image>();
        AddLabel(world, "Label", &b->transform(), {0, 0}, 14);
        banners_.emplace_back(b);
    }
    for (size_t i = 0; i < banners_.size(); ++i) {
        SceneObject* b = banners_[i].Get();
        if (!b) continue;
        const bool on = i < banners.size();
        if (b->activeSelf() != on) b->SetActive(on);
        if (!on) continue;
        const ads::SimulatedAd& ad = *banners[i];
        auto* r = b->GetComponent<RectTransform>();
        const Vector2 at = AnchorPoint(ad.frame.anchor);
        const bool fullWidth = ad.frame.width < 0;
        // A full-width banner is stretched between the left and right edges and its size of 0 adds
        // nothing to that span. For the others both anchors meet in one point and the frame's
        // width counts.
        r->anchorMin = {fullWidth ? 0.0f : at.x, at.y};
        r->anchorMax = {fullWidth ? 1.0f : at.x, at.y};
        r->pivot = at;
        r->sizeDelta = {fullWidth ? 0.0f : static_cast<float>(ad.frame.width), static_cast<float>(ad.frame.height)};
        // frame.y counts down from the top while UI positions count up, hence the minus: x 10, y
        // 20 becomes {10, -20} from the top-left corner.
        r->SetAnchoredPosition(ad.frame.anchor == Anchor::Custom ? Vector2{static_cast<float>(ad.frame.x), -static_cast<float>(ad.frame.y)}
                                                                  : Vector2{0, 0});
        b->GetComponent<Image>()->color = ad.network() == ads::AdNetwork::A ? Color(0.16f, 0.42f, 0.85f, 0.95f)
                                                                            : Color(0.93f, 0.55f, 0.12f, 0.95f);
        if (Text* t = b->GetComponentInChildren<Text>()) {
            std::string label = Describe(ad.network(), AdFormat::Banner, ad.testAd);
            if (!fullWidth) label += " " + std::to_string(ad.frame.width) + "x" + std::to_string(ad.frame.height);
            t->SetText(label);
        }
    }
}

void AdOverlay::SyncFullScreen(const std::optional<AdSimulation::FullScreenView>& view) {
    if (!fullScreen_) return;
    if (fullScreen_->activeSelf() != view.has_value()) fullScreen_->SetActive(view.has_value());
    if (!view) return;
    if (title_) title_->text = Describe(view->network, view->format, view->testAd);
    if (info_) {
        // The seconds are rounded up, so the count does not read 0 while time is left: length 5
        // and elapsed 3.2 leave 1.8, shown as 2.
        if (view->closable) info_->text = "Tap X to close";
        else info_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(view->length - view->elapsed))) + " s";
    }
    if (close_ && close_->activeSelf() != view->closable) close_->SetActive(view->closable);
}

Rect AdOverlay::ScreenRectOf(const ads::BannerFrame& frame, float screenWidth, float screenHeight) {
    // The same factor as LateUpdate gives the canvas: a screen 720 pixels high gives 2, and one of
    // 270 stays at 1 instead of 0.75.
    const float scale = std::max(1.0f, screenHeight / ScreenUnitsHigh);
    const float width = frame.width < 0 ? screenWidth : static_cast<float>(frame.width) * scale;
    const float height = static_cast<float>(frame.height) * scale;
    if (frame.anchor == Anchor::Custom) {
        // Turns a distance from the top into a bottom-left origin: on a screen 720 high, y 20 puts
        // the top edge at 680, and a banner height of 50 puts the bottom at 580.
        const float top = screenHeight - static_cast<float>(frame.y) * scale;
        return {static_cast<float>(frame.x) * scale, top - height, width, height};
    }
    // Shares out the free space by the fraction: a 320x50 BottomCenter banner on 800x720 measures
    // 640x100 pixels and sits at x (800 - 640) * 0.5 = 80, y 0.
    const Vector2 at = AnchorPoint(frame.anchor);  // the banner's own point at the same fraction
    return {(screenWidth - width) * at.x, (screenHeight - height) * at.y, width, height};
}

std::string AdOverlay::BannerName(ads::AdNetwork network, const ads::BannerFrame& frame) {
    std::string name = std::string(ads::ToString(network)) + " banner";
    // Only custom banners carry their size, so two anchored ones of the same network share a name.
    if (frame.anchor == Anchor::Custom) name += " " + std::to_string(frame.width) + "x" + std::to_string(frame.height);
    return name;
}

std::vector<AdOverlay::BannerRect> AdOverlay::BannerRects() {
    std::vector<BannerRect> out;
    World* world = World::Current();
    auto* sim = world ? world->GetSystem<AdSimulation>() : nullptr;
    if (!sim) return out;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (const ads::SimulatedAd* ad : sim->VisibleBanners())
        out.push_back({BannerName(ad->network(), ad->frame), ScreenRectOf(ad->frame, w, h)});
    return out;
}

// Null during a rewarded ad's countdown as well as when no ad is up: activeInHierarchy also covers
// the hidden panel above the control.
Button* AdOverlay::closeButton() const {
    return close_ && close_->activeInHierarchy() ? close_->GetComponent<Button>() : nullptr;
}

std::string AdOverlay::fullScreenText() const {
    if (!fullScreen_ || !fullScreen_->activeInHierarchy()) return "";
    return (title_ ? title_->text : "") + " | " + (info_ ? info_->text : "");
}

// Counts drawn objects, so it can differ from BannerRects until the next LateUpdate.
int AdOverlay::visibleBannerCount() const {
    int n = 0;
    for (auto& b : banners_)
        if (b && b->activeInHierarchy()) ++n;
    return n;
}

}  // namespace engine

// The ad networks come up before input (their queued work runs before the frame's input),
// the overlay after the UI so its canvas is laid out with the others.
OVERTAKE_REGISTER_SYSTEM(ads, 15, [](engine::World& world, const engine::EngineConfig&) {
    // Passed as a function, not as a value, so the connection can be asked for again after
    // start-up.
    world.AddSystem<engine::ads::AdSimulation>().SetReachability([] { return engine::Platform::IsInternetReachable(); });
    world.AddSystem<engine::AdOverlay>();
})
