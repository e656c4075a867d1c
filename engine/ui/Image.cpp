/*
 * Paints a sprite or plain rectangle in one of three ways. Paint first settles the tinted colour
 * and the element's screen quad, then the image type decides whether the quad is drawn whole,
 * 9-sliced or cut to a share. A null sprite is passed on to the paint helpers, so each branch that
 * reads the sprite checks it first.
 */
#include "engine/ui/Image.h"

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/Painter.h"

OVERTAKE_ENUM_NAMES(engine::ImageType, {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}})
OVERTAKE_ENUM_NAMES(engine::FillMethod, {{"Horizontal", 0}, {"Vertical", 1}})

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::imageType);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    // The message goes through the clamping setter, while the fillAmount field can be written
    // directly with any value.
    t.Message("SetFillAmount", &Image::SetFillAmount);
}
OVERTAKE_REGISTER_COMPONENT(Image)

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

void Image::Paint(ui_detail::PaintContext& ctx) const {
    using namespace ui_detail;
    ImU32 col = ToImColor(drawColor());
    // A colour whose alpha rounds to zero would show nothing, so the layout work is skipped.
    if ((col >> IM_COL32_A_SHIFT) == 0) return;
    ScreenQuad q = QuadOf(transform(), RectTransform::LocalRectOf(transform()), ctx.screenHeight);
    const Sprite* s = sprite.Get();
    switch (imageType) {
        case ImageType::Simple: {
            if (preserveAspect && s && s->width() > 0 && s->height() > 0) {
                float w = q.max.x - q.min.x, h = q.max.y - q.min.y;
                float aspect = static_cast<float>(s->width()) / static_cast<float>(s->height());
                // Largest size of the sprite's aspect that fits: a square sprite in a 200 x 100
                // area gives 100 x 100, and the next line centres it by moving it 50 right.
                float fitW = Mathf::Min(w, h * aspect), fitH = fitW / aspect;
                ImVec2 min(q.min.x + (w - fitW) * 0.5f, q.min.y + (h - fitH) * 0.5f);
                PaintImage(ctx.list, s, min, ImVec2(min.x + fitW, min.y + fitH), ImVec2(0, 0), ImVec2(1, 1), col);
            } else {
                PaintQuad(ctx.list, s, q, col);
            }
            break;
        }
        case ImageType::Sliced:
            // The floor of 0.01 keeps the division finite for a zero or negative multiplier. A
            // multiplier of 2 halves the scale passed for the border.
            PaintSliced(ctx.list, s, s ? s->border() : SpriteBorder{}, q.min, q.max, q.pixelsPerUnitX / Mathf::Max(pixelsPerUnitMultiplier, 0.01f), col);
            break;
        case ImageType::Filled: {
            // Clamped again because the public field may hold a value that never went through
            // SetFillAmount.
            float amount = Mathf::Clamp01(fillAmount);
            ImVec2 min = q.min, max = q.max, uv0(0, 0), uv1(1, 1);
            if (fillMethod == FillMethod::Horizontal) {
                // The rectangle and the texture range shrink by the same share, so the picture is
                // uncovered rather than squashed. At 0.25, a bar 200 wide filled from the left
                // draws 50 pixels with u from 0 to 0.25.
                float w = (max.x - min.x) * amount;
                if (fillOrigin == 0) {
                    max.x = min.x + w;
                    uv1.x = amount;
                } else {
                    min.x = max.x - w;
                    uv0.x = 1 - amount;
                }
            } else {  // vertical; ImGui's y grows downwards, so "bottom" is max.y
                float h = (max.y - min.y) * amount;
                if (fillOrigin == 0) {
                    // Filling from the bottom keeps max.y and lowers the top edge; at 0.25 the
                    // lowest quarter shows, with v from 0.75 to 1.
                    min.y = max.y - h;
                    uv0.y = 1 - amount;
                } else {
                    max.y = min.y + h;
                    uv1.y = amount;
                }
            }
            PaintImage(ctx.list, s, min, max, uv0, uv1, col);
            break;
        }
    }
}

}  // namespace engine
