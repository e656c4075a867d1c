#pragma once
// Slider: a value between minValue and maxValue shown as a bar.
//
//  - value() is always inside [minValue, maxValue] (rounded with wholeNumbers); SetValue
//    clamps, and so does loading.
//  - The bar: fillRect (a RectTransform whose anchors span the filled share of the slider
//    along direction) and/or fillImage (an Image whose fillAmount is the filled share); a
//    handleRect sits at the value.
//  - When interactable, pressing or dragging a pointer on the slider sets the value from
//    the pointer's place along the slider.

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public PointerHandler {
    OVERTAKE_COMPONENT(Slider)
public:
    float minValue = 0.0f;                                ///< (setting)
    float maxValue = 1.0f;                                ///< (setting)
    bool wholeNumbers = false;                            ///< (setting)
    bool interactable = true;                             ///< (setting)
    SliderDirection direction = SliderDirection::LeftToRight;  ///< (setting)
    Ref<RectTransform> fillRect;                          ///< (setting)
    Ref<Image> fillImage;                                 ///< (setting)
    Ref<RectTransform> handleRect;                        ///< (setting)

    float value() const { return Clamped(value_); }
    void SetValue(float v);
    /// The value as a share of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override {}
    void OnPointerDrag(const PointerEvent& e) override;

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPosition);
    float value_ = 0.0f;  ///< setting "value"
};

}  // namespace engine
