/*
 * Turns a screen size into pixels per canvas unit, either as a fixed factor or from the ratios of
 * the screen to a reference resolution. Reflect exposes the settings to scene data, and
 * Canvas::scaleFactor calls ScaleFor with the current screen size.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Mathf.h"

#include "engine/data/Reflect.h"

#include <cmath>

OVERTAKE_ENUM_NAMES(engine::CanvasScaleMode, {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}})
OVERTAKE_ENUM_NAMES(engine::ScreenMatchMode, {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}})

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}
OVERTAKE_REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    // Keeps the result above zero, because Canvas::size divides by it, and keeps zero ratios out
    // of the logarithm.
    constexpr float kMinScale = 1e-4f;
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return Mathf::Max(scaleFactor, kMinScale);
    float ratioX = screenWidth / Mathf::Max(referenceResolution.x, 1.0f);
    float ratioY = screenHeight / Mathf::Max(referenceResolution.y, 1.0f);
    float scale = 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // In log space doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 have
            // logs 1 and -1, which blend to 0 and give scale 1, where a plain average would give
            // 1.25.
            float logX = Mathf::Log2(Mathf::Max(ratioX, kMinScale)), logY = Mathf::Log2(Mathf::Max(ratioY, kMinScale));
            scale = Mathf::Exp2(logX + (logY - logX) * Mathf::Clamp01(matchWidthOrHeight));
            break;
        }
        // With ratios 2 and 0.5, Expand gives 0.5 and Shrink gives 2.
        case ScreenMatchMode::Expand: scale = Mathf::Min(ratioX, ratioY); break;
        case ScreenMatchMode::Shrink: scale = Mathf::Max(ratioX, ratioY); break;
    }
    return Mathf::Max(scale, kMinScale);
}

}  // namespace engine
