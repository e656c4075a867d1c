/*
 * Keeps a number within a range and mirrors it in a fill rectangle, a fill image and a handle.
 * Presses and drags go through SetFromPointer and SetNormalizedValue to SetValue, which clamps,
 * stores and redraws. Fields written directly, such as direction, show only after the next
 * UpdateVisuals, which SetValue and OnEnable run.
 */
#include "engine/ui/Slider.h"

#include "engine/data/Reflect.h"

OVERTAKE_ENUM_NAMES(engine::SliderDirection,
                    {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Inherit<PointerHandler>();
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("interactable", &Slider::interactable);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("fillImage", &Slider::fillImage);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("value", &Slider::value_);
    t.Message("SetValue", &Slider::SetValue);
}
OVERTAKE_REGISTER_COMPONENT(Slider)

float Slider::Clamped(float v) const {
    // Sorting the bounds first lets a slider with minValue above maxValue still clamp: with 10 and
    // 0, a value of 12 becomes 10.
    float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::SetValue(float v) {
    value_ = Clamped(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value()); }

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(minValue, maxValue, n)); }

// Loading writes value_ through the reflected field, so it goes through SetValue here to be
// clamped and drawn.
void Slider::Awake() { SetValue(value_); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        float& lo = vertical ? fill->anchorMin.y : fill->anchorMin.x;
        float& hi = vertical ? fill->anchorMax.y : fill->anchorMax.x;
        // With n = 0.3 a reversed fill spans 0.7 to 1 and a forward one 0 to 0.3; anchors on the
        // other axis are left alone.
        lo = reversed ? 1.0f - n : 0.0f;
        hi = reversed ? 1.0f : n;
    }
    if (Image* image = fillImage.Get()) {
        image->fillMethod = vertical ? FillMethod::Vertical : FillMethod::Horizontal;
        image->fillOrigin = reversed ? 1 : 0;
        image->fillAmount = n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1.0f - n : n;
        if (vertical) handle->anchorMin.y = handle->anchorMax.y = at;
        else handle->anchorMin.x = handle->anchorMax.x = at;
    }
}

void Slider::SetFromPointer(Vector2 p) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float n = vertical ? Mathf::InverseLerp(r.y, r.YMax(), p.y) : Mathf::InverseLerp(r.x, r.XMax(), p.x);
    // Flipped as in UpdateVisuals, so the bar follows the pointer: RightToLeft, with a rectangle
    // from x = 100 to 300 and a press at 150, gives 0.25, then 0.75.
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (interactable) SetFromPointer(e.position);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
    if (interactable) SetFromPointer(e.position);
}

}  // namespace engine
