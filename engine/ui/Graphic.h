#pragma once
// Graphic: the base of UI elements that draw (Image, Text) inside their RectTransform.
//
// A Graphic draws while it is enabled on an active object under a root canvas, with its
// colour times its tint (the tint is how a Button shows pressed and disabled states).
// With raycastTarget it also catches pointers (see PointerHandler.h).

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

namespace ui_detail {
struct PaintContext;
}

class Graphic : public Component {
    OVERTAKE_COMPONENT(Graphic)
public:
    Color color = Color::White();  ///< (setting)
    bool raycastTarget = true;     ///< catches pointers (setting)
    Color tint = Color::White();   ///< multiplied into color when drawing (run-time state)

    Color drawColor() const { return color * tint; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// Draws the element into the frame's GUI draw list (engine/ui internals).
    virtual void Paint(ui_detail::PaintContext& ctx) const = 0;
};

}  // namespace engine
