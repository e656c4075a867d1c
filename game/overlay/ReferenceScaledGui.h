#pragma once
// ReferenceScaledGui: the overlays lay out in a fixed reference resolution (2048 x 1536 by
// default) and scale it to the screen. For the scope of one GUI pass it sets the GUI matrix
// to the scale (screen width / reference width, screen height / reference height, 1), no
// translation or rotation, and restores the matrix it found when it ends:
//
//   void OnGUI() override {
//       ReferenceScaledGui gui(originalWid, originalHeig);
//       scale = gui.scale();
//       GUI::Button({375, 50, 317, 347}, "", p1);   // reference units, top-left origin
//   }

#include "engine/core/Vector.h"
#include "engine/render/Matrix4x4.h"

class ReferenceScaledGui {
public:
    ReferenceScaledGui(float referenceWidth, float referenceHeight);
    ~ReferenceScaledGui();
    ReferenceScaledGui(const ReferenceScaledGui&) = delete;
    ReferenceScaledGui& operator=(const ReferenceScaledGui&) = delete;

    engine::Vector3 scale() const { return scale_; }

private:
    engine::Matrix4x4 saved_;
    engine::Vector3 scale_;
};
