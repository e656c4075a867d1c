#pragma once
// Image: a sprite (or, without one, a plain rectangle) drawn over the element's rectangle in
// its colour.
//
//  - Simple stretches the sprite over the rectangle (preserveAspect fits it inside instead).
//  - Sliced keeps the sprite's 9-slice border at its pixel size times the canvas scale (and
//    pixelsPerUnitMultiplier) and stretches the middle.
//  - Filled shows fillAmount (0..1) of the sprite from fillOrigin (0: left / bottom, 1:
//    right / top), horizontally or vertically: the usual bar.

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image final : public Graphic {
    OVERTAKE_COMPONENT(Image)
public:
    Ref<Sprite> sprite;                       ///< nullptr draws a plain rectangle (setting)
    ImageType imageType = ImageType::Simple;  ///< (setting; "type" names the component in scene data)
    FillMethod fillMethod = FillMethod::Horizontal;  ///< (setting)
    int fillOrigin = 0;                       ///< 0 left / bottom, 1 right / top (setting)
    float fillAmount = 1.0f;                  ///< shown share for Filled, 0..1 (setting)
    bool preserveAspect = false;              ///< Simple: fit the sprite inside (setting)
    float pixelsPerUnitMultiplier = 1.0f;     ///< Sliced: border scale (setting)

    void SetSprite(Sprite* s) { sprite = s; }
    void SetFillAmount(float amount);

    void Paint(ui_detail::PaintContext& ctx) const override;
};

}  // namespace engine
