#pragma once
// PointerHandler: the base of components that take pointers (touches, the mouse) on UI
// elements — buttons, sliders, event triggers and the game's on-screen pedals.
//
// Routing (UiSystem):
//  - A pointer going down hits the topmost UI element under it (the last drawn element whose
//    rectangle holds the point and that is a raycast target: an enabled Graphic with
//    raycastTarget, or an enabled PointerHandler). From there the press goes up the hierarchy
//    to the first object with an enabled PointerHandler: that object is the press target and
//    every enabled PointerHandler on it gets OnPointerDown. An element without a handler
//    above it swallows the press (nothing below it gets it).
//  - The press target holds the pointer: moves call OnPointerDrag and the release calls
//    OnPointerUp on it wherever the pointer is then, even when the finger slid off.
//    OnPointerClick follows OnPointerUp when the release is over the press target.
//  - Each pointer (finger id) is routed on its own, so several fingers hold several controls
//    at once. A cancelled pointer gets OnPointerUp and no click.
//  - Handlers on inactive objects or disabled handlers get nothing; a handler that keeps
//    "held" state resets it in OnDisable.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;           ///< finger id (the mouse is one finger)
    Vector2 position;            ///< screen pixels, origin bottom-left
    Vector2 pressPosition;       ///< where the pointer went down
    Vector2 delta;               ///< movement since the previous event of this pointer, pixels
    SceneObject* pressTarget = nullptr;  ///< the object holding the pointer
};

class PointerHandler : public Component {
    OVERTAKE_COMPONENT(PointerHandler)
public:
    virtual void OnPointerDown(const PointerEvent& e) = 0;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
    virtual void OnPointerClick(const PointerEvent& e) {}
    virtual void OnPointerDrag(const PointerEvent& e) {}
};

}  // namespace engine
