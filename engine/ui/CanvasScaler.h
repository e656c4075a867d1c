#pragma once
// CanvasScaler: how a root canvas's scale factor follows the screen size.
//
//  - ConstantPixelSize: the scale factor is `scaleFactor`.
//  - ScaleWithScreenSize: the layout is made for referenceResolution. With MatchWidthOrHeight
//    the factor blends the width ratio (match 0) and the height ratio (match 1) in log space,
//    2^lerp(log2(w / refW), log2(h / refH), match); Expand takes the smaller ratio (the whole
//    reference area stays visible), Shrink the larger.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler final : public Component {
    OVERTAKE_COMPONENT(CanvasScaler)
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;  ///< (setting)
    float scaleFactor = 1.0f;                          ///< pixels per unit for ConstantPixelSize (setting)
    Vector2 referenceResolution{800, 600};             ///< layout resolution, pixels (setting)
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;  ///< (setting)
    float matchWidthOrHeight = 0.0f;                   ///< 0 = width, 1 = height (setting)

    /// Screen pixels per canvas unit for a screen of this size in pixels.
    float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
