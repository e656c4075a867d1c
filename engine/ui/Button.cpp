/*
 * Counts the pointers holding a control, tints a graphic to match and raises the click event. The
 * tint is worked out afresh from the current state by ApplyTint, which every change ends in, so
 * repeating it each frame does no harm.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UiEventCodec.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Inherit<PointerHandler>();
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Message("Click", &Button::Click);
    t.Message("SetInteractable", &Button::SetInteractable);
}
OVERTAKE_REGISTER_COMPONENT(Button)

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    // Not being interactable wins over being pressed.
    if (Graphic* g = Target()) g->tint = !interactable ? disabledColor : (isPressed() ? pressedColor : normalColor);
}

void Button::SetInteractable(bool on) {
    interactable = on;
    ApplyTint();
}

void Button::Click() {
    // Pointer clicks and the "Click" message both pass this check.
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    ++presses_;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    // A release may come after OnDisable has cleared the count, so it must not go below zero.
    if (presses_ > 0) --presses_;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // Otherwise the button would look held when enabled again.
    presses_ = 0;
    if (Graphic* g = Target()) g->tint = Color::White();
}

// Follows interactable set directly as a field.
void Button::LateUpdate() { ApplyTint(); }

}  // namespace engine
