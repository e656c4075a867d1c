#pragma once
// Canvas: the root of a screen-space overlay of UI elements.
//
//  - A root canvas covers the whole screen: its area in canvas units is the screen size in
//    pixels divided by its scale factor (CanvasScaler on the same object, else 1). Its
//    transform is kept at the screen centre with the scale factor as scale, so every element
//    below has its screen position in pixels as world position.
//  - Root canvases draw in sortOrder (higher on top; equal orders in the order they were
//    enabled) and the topmost receives pointers first. Within a canvas, later siblings draw
//    over earlier ones and children over parents.
//  - A Canvas below another canvas is a plain container of its parent canvas.

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

class Canvas final : public Component {
    OVERTAKE_COMPONENT(Canvas)
public:
    int sortOrder = 0;  ///< drawing and pointer order among root canvases (setting)

    /// True when no ancestor has a Canvas.
    bool isRootCanvas() const;
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// Area of the canvas in canvas units (screen size / scale factor).
    Vector2 size() const;
    /// Places the canvas at the screen centre and brings every element below in line with
    /// the layout (the UI system does this each frame; queries of element rectangles too).
    /// A root canvas lays out again only when something the layout reads changed since its
    /// last layout: the screen size or scale factor, the canvas's placement, an element's
    /// own placement, layout settings, children or RectTransform.
    void UpdateLayout();

    void OnEnable() override;
    void OnDisable() override;

    /// Enable order, for stable sorting among equal sort orders (run-time state).
    long long enableSerial() const { return enableSerial_; }

private:
    /// What one layout read of a transform below the canvas (in the order it walked them).
    struct LayoutEntry {
        const Transform* transform;
        const RectTransform* rect;  ///< nullptr: a plain object
        uint64_t version;           ///< Transform::OwnVersion after the layout
        size_t childCount;
        float settings[8];          ///< the rect's anchorMin, anchorMax, pivot, sizeDelta
    };
    /// The inputs of the last layout that are not per element.
    struct LayoutInputs {
        int width = -1, height = -1;  ///< screen pixels
        float scale = 0.0f;
        uint64_t hierarchy = 0, rects = 0, canvasVersion = 0;
        size_t children = 0;  ///< the canvas's own
        bool operator==(const LayoutInputs&) const = default;
    };
    /// Lays out the elements below `t`, whose own rectangle is `rect`, and records them.
    void LayOutTree(const Transform& t, const Rect& rect);
    /// True when the last layout left every element where this one would put it.
    bool LayoutHolds(const LayoutInputs& inputs) const;

    long long enableSerial_ = 0;
    // Run-time state.
    LayoutInputs layoutInputs_;
    std::vector<LayoutEntry> layout_;
    bool laidOut_ = false;
};

}  // namespace engine
