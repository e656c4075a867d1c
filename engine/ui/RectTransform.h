#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle.
//
// Layout (canvas units; y up, like the screen and the touches):
//  - The anchors are fractions of the parent rectangle. The element's size is the anchors'
//    span plus sizeDelta (equal anchors: sizeDelta is the size).
//  - The pivot (fraction of the element's own rectangle) sits at the anchor reference point —
//    the anchors' span at the pivot fraction — plus anchoredPosition.
//  - The element's transform carries the result: its local position is the pivot relative to
//    the parent's pivot, so world positions of UI elements are screen pixels (the root canvas
//    sits at the screen centre, scaled by its scale factor). Moving the transform moves the
//    element (anchoredPosition follows); a parent resize keeps anchoredPosition, as expected
//    of anchored layout.
//  - Data places UI elements with "anchoredPosition"; a transform placed by code after the
//    element woke (SetPosition, SetParent keeping the world position) wins over it, and so
//    does the place a re-parented element was given. Instantiate(template, position,
//    rotation, parent) places before the copy wakes, so the copy keeps the template's
//    anchoredPosition: to place a copy by position, move it after instantiating.
// An object under a canvas without a RectTransform takes its parent's rectangle.

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class Canvas;

class RectTransform final : public Component {
    OVERTAKE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};  ///< lower-left anchor, fraction of the parent rectangle (setting)
    Vector2 anchorMax{0.5f, 0.5f};  ///< upper-right anchor (setting)
    Vector2 pivot{0.5f, 0.5f};      ///< fraction of the own rectangle at the transform position (setting)
    Vector2 sizeDelta{100, 100};    ///< size minus the anchors' span, canvas units (setting)

    /// Pivot offset from the anchor reference point, canvas units.
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    /// Sets both anchors to one point (the usual fixed-size element).
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }

    /// Own rectangle relative to the pivot, canvas units (x, y = lower-left corner).
    Rect rect() const;
    /// Rectangle on the screen in pixels, origin bottom-left (bounds when rotated).
    Rect screenRect();
    /// The root canvas above this element, or nullptr.
    Canvas* canvas() const;

    /// Rectangle of any object in its own space, relative to its transform position: a
    /// RectTransform's rect, a root canvas's screen area, or (plain object) its parent's.
    static Rect LocalRectOf(const Transform& t);
    /// The pivot's place relative to the parent's pivot for this layout (canvas units).
    Vector2 AnchorReference() const;
    /// AnchorReference and rect() for a given parent rectangle.
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;

    RectTransform();
    ~RectTransform() override;
    /// Grows whenever a RectTransform is made or destroyed (a layout cached by its canvas holds
    /// only while this does).
    static uint64_t Revision();

    void Awake() override;
    void OnDestroy() override;

    /// Brings the transform in line with the layout (called by the canvas each frame).
    void Sync();
    /// The same, given the parent's rectangle (LocalRectOf(parent)): the canvas lays out top
    /// down, handing each element its parent's rectangle instead of walking up for it.
    /// Returns the element's own rectangle, for its children.
    Rect Sync(const Rect& parentRect);

private:
    Vector2 anchoredPosition_;  ///< setting "anchoredPosition"; kept current by Sync
    // Run-time state.
    Vector2 reference_;          ///< AnchorReference at the last Sync
    const Transform* syncedParent_ = nullptr;  ///< parent at the last Sync (compared, never read)
    bool synced_ = false;
    bool awake_ = false;
    Vector3 awakeLocal_;         ///< local position when the element woke
};

}  // namespace engine
