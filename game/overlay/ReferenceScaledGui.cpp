#include "game/overlay/ReferenceScaledGui.h"

#include "engine/platform/Screen.h"
#include "engine/ui/GUI.h"

using namespace engine;

ReferenceScaledGui::ReferenceScaledGui(float referenceWidth, float referenceHeight)
    : saved_(GUI::matrix()),
      // A zero reference would make the scale infinite: such a layout is drawn unscaled.
      scale_{referenceWidth > 0.0f ? static_cast<float>(Screen::width()) / referenceWidth : 1.0f,
             referenceHeight > 0.0f ? static_cast<float>(Screen::height()) / referenceHeight : 1.0f, 1.0f} {
    GUI::SetMatrix(Matrix4x4::Scale(scale_));
}

ReferenceScaledGui::~ReferenceScaledGui() { GUI::SetMatrix(saved_); }
