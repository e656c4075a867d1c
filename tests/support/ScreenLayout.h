#pragma once
// ScreenLayout: the layout check of whatever is on screen now — every retained canvas and the
// last immediate-mode GUI pass, with the UI's real geometry (the UI system paints headless for
// it, so texts are measured with the game's font). A test brings a screen up, runs a frame at
// each size and asks for the offences against the banners that can be up there:
//
//   test::ScreenLayout layout(ui);               // turns on headless painting
//   Screen::SetHeadlessSize(800, 360); game.Frames(1);
//   for (auto& o : layout.Check("menu/entrance", {bannerA})) ADD_FAILURE() << o;
//
// Offences, each naming the screen, the size and the element paths:
//  - an interactable element (button, slider, pedal, OnGUI button) under a banner, or drawn
//    over by a panel that is not a whole-screen dialog;
//  - two visible texts overlapping (their glyphs' boxes, not their rectangles);
//  - a text or interactable cut off by the screen edge (wholly off screen: not seen, not
//    checked), or a text cut by its own rectangle;
//  - a text under minTextPixels, a touch target under minTargetPixels wide or tall, two
//    targets closer than minTargetGap;
//  - (contrast on) a text without an outline or a backing that keeps 4.5:1 over any
//    background.
// Only what a player can see or reach counts: a touch target under a later-drawn image that
// catches presses (a dialog's dim, another panel) at its centre is out of reach, a text under a
// nearly opaque one out of sight.

#include "engine/app/AdOverlay.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/GuiPass.h"
#include "engine/ui/detail/Painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct LayoutRules {
    float minTextPixels = 15.0f;    ///< smallest readable text on a phone
    float minTargetPixels = 44.0f;  ///< smallest touch target, each way
    float minTargetGap = 4.0f;      ///< pixels between two touch targets
    bool contrast = false;          ///< texts must read over any background (HUDs over the world)
};

class ScreenLayout {
public:
    explicit ScreenLayout(engine::UiSystem& ui) : ui_(ui) { ui_.paintHeadless = true; }
    ~ScreenLayout() { ui_.paintHeadless = false; }

    /// The offences of what is on screen now (after a frame at the current size).
    std::vector<std::string> Check(const std::string& screen, const std::vector<engine::AdOverlay::BannerRect>& banners,
                                   const LayoutRules& rules = {}) {
        Collect();
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        where_ = screen + " at " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) +
                 BannerList(banners);
        std::vector<std::string> out;
        const engine::Rect screenRect{0, 0, w, h};
        for (const Element& e : elements_) {
            if (Overlap(e.box, screenRect) <= 0.0f) continue;  // wholly off screen (a bar parked outside): not seen
            if (e.kind == Kind::text) {
                if (e.pixelSize + 0.01f < rules.minTextPixels)
                    Add(out, "text under " + Px(rules.minTextPixels) + " (" + Px(e.pixelSize) + ")", e);
                if (!Inside(e.box, screenRect)) Add(out, "text cut off by the screen edge", e);
                else if (e.cutByRect) Add(out, "text cut off by its own rectangle", e);
                if (rules.contrast && e.contrast < 4.5f)
                    Add(out, "text contrast " + Fixed(e.contrast) + ":1 over the worst background (under 4.5:1)", e);
                continue;
            }
            if (!Inside(e.box, screenRect)) Add(out, "touch target cut off by the screen edge", e);
            if (e.box.width + 0.01f < rules.minTargetPixels || e.box.height + 0.01f < rules.minTargetPixels)
                Add(out, "touch target under " + Px(rules.minTargetPixels) + " (" + Px(e.box.width) + " x " +
                             Px(e.box.height) + ")", e);
            for (const auto& b : banners)
                if (Overlap(e.box, b.screen) > 0.5f) Add(out, "touch target under the " + b.name, e);
        }
        for (const std::string& c : covered_) out.push_back(where_ + ": touch target covered: " + c);
        for (size_t i = 0; i < elements_.size(); ++i)
            for (size_t j = i + 1; j < elements_.size(); ++j) {
                const Element& a = elements_[i];
                const Element& b = elements_[j];
                if (a.kind != b.kind || Related(a, b)) continue;
                if (Overlap(a.box, screenRect) <= 0.0f || Overlap(b.box, screenRect) <= 0.0f) continue;
                if (a.kind == Kind::text && Overlap(a.box, b.box) > 1.0f)
                    out.push_back(where_ + ": texts overlap: " + a.path + " \"" + a.label + "\" and " + b.path + " \"" +
                                  b.label + "\"");
                if (a.kind == Kind::target && Gap(a.box, b.box) < rules.minTargetGap)
                    out.push_back(where_ + ": touch targets closer than " + Px(rules.minTargetGap) + ": " + a.path +
                                  " and " + b.path);
            }
        return out;
    }

    /// The banners of a combination, on the current screen (frames as the ad facade places them).
    static std::vector<engine::AdOverlay::BannerRect> Banners(const std::vector<engine::ads::BannerFrame>& frames,
                                                              const std::vector<engine::ads::AdNetwork>& networks) {
        std::vector<engine::AdOverlay::BannerRect> out;
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        for (size_t i = 0; i < frames.size(); ++i)
            out.push_back({engine::AdOverlay::BannerName(networks[i], frames[i]),
                           engine::AdOverlay::ScreenRectOf(frames[i], w, h)});
        return out;
    }

private:
    enum class Kind { text, target };
    struct Element {
        Kind kind;
        std::string path, label;
        engine::Rect box;  ///< screen pixels, origin bottom-left (texts: the glyphs' box)
        float pixelSize = 0;
        bool cutByRect = false;
        float contrast = 21.0f;
        const engine::SceneObject* object = nullptr;
        size_t paintedBefore = 0;  ///< images drawn before (and under) the element
    };
    struct Painted {
        engine::Rect box;
        const engine::Image* image;
        const engine::SceneObject* object;
    };

    // [SECTION] collecting

    void Collect() {
        elements_.clear();
        painted_.clear();
        for (engine::Canvas* c : ui_.SortedCanvases()) Walk(c->transform());
        // Hidden: drawn over at its centre. A target under something short of a whole-screen
        // dialog's dim (a panel, an info box) is an offence of its own: it looks reachable.
        std::vector<Element> seen;
        covered_.clear();
        for (Element& e : elements_) {
            const Painted* over = Hidden(e);
            if (!over) seen.push_back(std::move(e));
            else if (e.kind == Kind::target && !CoversScreen(over->box))
                covered_.push_back(e.path + " under " + over->object->Path());
        }
        elements_ = std::move(seen);
        CollectGui();
    }

    void Walk(engine::Transform& t) {
        engine::SceneObject& o = t.sceneObject();
        if (!o.activeInHierarchy()) return;
        auto* rt = o.GetComponent<engine::RectTransform>();
        if (rt) {
            const engine::Rect box = rt->screenRect();
            if (auto* image = o.GetComponent<engine::Image>(); image && image->isActiveAndEnabled())
                painted_.push_back({box, image, &o});
            if (auto* text = o.GetComponent<engine::Text>(); text && text->isActiveAndEnabled()) AddText(*text, *rt, box);
            if (Reachable(o)) elements_.push_back({Kind::target, o.Path(), "", box, 0, false, 21.0f, &o, painted_.size()});
        }
        for (engine::Transform* child : t.children()) Walk(*child);
    }

    static bool Reachable(const engine::SceneObject& o) {
        for (auto* b : o.GetComponents<engine::Button>())
            if (b->isActiveAndEnabled() && b->interactable) return true;
        for (auto* s : o.GetComponents<engine::Slider>())
            if (s->isActiveAndEnabled() && s->interactable) return true;
        for (auto* h : o.GetComponents<engine::PointerHandler>())
            if (h->isActiveAndEnabled() && !dynamic_cast<engine::Button*>(h) && !dynamic_cast<engine::Slider*>(h)) return true;
        return false;
    }

    void AddText(const engine::Text& text, engine::RectTransform& rt, const engine::Rect& box) {
        if (text.text.empty() || text.drawColor().a < 0.05f) return;
        const engine::Rect local = rt.rect();
        const float ppu = local.width > 0 ? box.width / local.width : 1.0f;
        const engine::Vector2 size = text.PreferredSize();  // canvas units
        const float gw = size.x * ppu, gh = size.y * ppu;
        const float hf = engine::HorizontalFactor(text.alignment), vf = engine::VerticalFactorFromTop(text.alignment);
        Element e{Kind::text, text.sceneObject().Path(), text.text, {}, text.DrawnFontSize() * ppu};
        e.box = {box.x + (box.width - gw) * hf, box.YMax() - (box.height - gh) * vf - gh, gw, gh};
        const bool clips = text.verticalOverflow == engine::VerticalWrapMode::Truncate;
        e.cutByRect = clips && (gw > box.width + 1.0f || gh > box.height + 1.0f);
        e.contrast = ContrastOf(text, e.box, ppu);
        e.object = &text.sceneObject();
        e.paintedBefore = painted_.size();
        elements_.push_back(std::move(e));
    }

    void CollectGui() {
        engine::ui_detail::GuiPass* pass = ui_.guiPass();
        if (!pass) return;
        const float h = static_cast<float>(engine::Screen::height());
        int i = 0;
        for (const engine::Rect& r : pass->lastButtons()) {
            Element e{Kind::target, "OnGUI button " + std::to_string(i++), "", {r.x, h - r.YMax(), r.width, r.height}};
            elements_.push_back(std::move(e));
        }
        for (const auto& c : pass->lastCommands()) {
            if (c.kind != engine::ui_detail::GuiCommand::Kind::Text || c.text.empty()) continue;
            // The glyphs' box, laid out as the pass paints it (wrapped at the rectangle's width,
            // aligned in it); the rectangle itself is in GUI pixels, y down.
            engine::ui_detail::TextLayout layout;
            layout.pixelSize = c.pixelSize;
            layout.alignment = c.alignment;
            layout.wrap = c.wrap;
            layout.clip = c.clip;
            layout.bold = c.bold;
            const ImVec2 size = engine::ui_detail::MeasureText(c.text, layout, c.rect.width);
            const float hf = engine::HorizontalFactor(c.alignment), vf = engine::VerticalFactorFromTop(c.alignment);
            const float top = c.rect.y + (c.rect.height - size.y) * vf;
            Element e{Kind::text, "OnGUI text", c.text,
                      {c.rect.x + (c.rect.width - size.x) * hf, h - top - size.y, size.x, size.y}, c.pixelSize};
            e.cutByRect = c.clip && (size.x > c.rect.width + 1.0f || size.y > c.rect.height + 1.0f);
            elements_.push_back(std::move(e));
        }
    }

    static bool CoversScreen(const engine::Rect& r) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        return r.x <= 0.5f && r.y <= 0.5f && r.XMax() >= w - 0.5f && r.YMax() >= h - 0.5f;
    }

    /// What covers the element at its centre, or nullptr.
    const Painted* Hidden(const Element& e) const {
        const engine::Vector2 centre{e.box.x + e.box.width / 2, e.box.y + e.box.height / 2};
        if (!e.object) return nullptr;
        for (size_t k = e.paintedBefore; k < painted_.size(); ++k) {
            const Painted& p = painted_[k];
            if (IsAncestor(e.object, p.object)) continue;  // its own parts (a button's icon)
            // A target is out of reach under anything that catches the press (a dim, a panel);
            // a text is out of sight only under something nearly opaque (through a translucent
            // notice it still shows, garbled with what is drawn over it).
            const bool covers = e.kind == Kind::target ? p.image->raycastTarget : ColourOf(*p.image).a >= 0.9f;
            if (covers && p.box.Contains(centre)) return &p;
        }
        return nullptr;
    }

    // [SECTION] contrast

    /// Relative luminance (sRGB).
    static float Luminance(engine::Color c) {
        auto ch = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * ch(c.r) + 0.7152f * ch(c.g) + 0.0722f * ch(c.b);
    }
    static float Ratio(engine::Color a, engine::Color b) {
        float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
    static engine::Color Over(engine::Color top, engine::Color under) {
        return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
                top.b * top.a + under.b * (1 - top.a), 1.0f};
    }
    /// The text's colour against the worst of black and white behind its backing images (or
    /// against its outline, when it has one).
    float ContrastOf(const engine::Text& text, const engine::Rect& glyphs, float ppu) const {
        const engine::Color fg = text.drawColor();
        if (text.outlineWidth * ppu >= 1.0f && text.outlineColor.a > 0.9f) return Ratio(fg, text.outlineColor);
        const engine::Vector2 centre{glyphs.x + glyphs.width / 2, glyphs.y + glyphs.height / 2};
        float worst = 21.0f;
        for (engine::Color bg : {engine::Color(0, 0, 0, 1), engine::Color(1, 1, 1, 1)}) {
            engine::Color behind = bg;
            for (const Painted& p : painted_)  // painted_ holds what was drawn before the text first
                if (p.box.Contains(centre)) behind = Over(ColourOf(*p.image), behind);
            worst = std::min(worst, Ratio(Over(fg, behind), behind));
        }
        return worst;
    }
    static engine::Color ColourOf(const engine::Image& image) {
        engine::Color c = image.drawColor();
        if (const engine::Sprite* s = image.sprite.Get(); s && s->width() > 0)
            c = c * s->PixelAt(s->width() / 2, s->height() / 2);
        return c;
    }

    // [SECTION] geometry

    static bool Inside(const engine::Rect& r, const engine::Rect& outer) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.XMax() <= outer.XMax() + 0.5f && r.YMax() <= outer.YMax() + 0.5f;
    }
    /// Overlap of two rectangles along the smaller axis (pixels; <= 0 apart).
    static float Overlap(const engine::Rect& a, const engine::Rect& b) {
        float x = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
        float y = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
        return std::min(x, y);
    }
    /// Distance between two rectangles (negative when they overlap).
    static float Gap(const engine::Rect& a, const engine::Rect& b) {
        float x = std::max(a.x, b.x) - std::min(a.XMax(), b.XMax());
        float y = std::max(a.y, b.y) - std::min(a.YMax(), b.YMax());
        return std::max(x, y);
    }
    static bool IsAncestor(const engine::SceneObject* a, const engine::SceneObject* of) {
        if (!a || !of) return false;
        for (const engine::Transform* t = of->transform().parent(); t; t = t->parent())
            if (&t->sceneObject() == a) return true;
        return false;
    }
    static bool Related(const Element& a, const Element& b) {
        return a.object && b.object && (a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object));
    }

    // [SECTION] reporting

    void Add(std::vector<std::string>& out, const std::string& what, const Element& e) const {
        out.push_back(where_ + ": " + what + ": " + e.path + (e.label.empty() ? "" : " \"" + e.label + "\""));
    }
    static std::string Px(float v) { return Fixed(v) + " px"; }
    static std::string Fixed(float v) {
        std::ostringstream s;
        s.precision(3);
        s << v;
        return s.str();
    }
    static std::string BannerList(const std::vector<engine::AdOverlay::BannerRect>& banners) {
        if (banners.empty()) return " (no banner)";
        std::string s = " (";
        for (size_t i = 0; i < banners.size(); ++i) s += (i ? " + " : "") + banners[i].name;
        return s + ")";
    }

    engine::UiSystem& ui_;
    std::vector<Element> elements_;
    std::vector<Painted> painted_;
    std::vector<std::string> covered_;  ///< targets drawn over by something short of a dialog
    std::string where_;
};

}  // namespace test
