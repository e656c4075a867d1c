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

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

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
    void UpdateLayout();

    void OnEnable() override;
    void OnDisable() override;

    /// Enable order, for stable sorting among equal sort orders (run-time state).
    long long enableSerial() const { return enableSerial_; }

private:
    long long enableSerial_ = 0;
};

}  // namespace engine
