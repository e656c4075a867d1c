#pragma once
// Button: a control that runs its onClick event when a pointer pressed on it is released
// over it (see PointerHandler.h for routing). While held it tints its target graphic with
// pressedColor; while not interactable with disabledColor, and clicks are ignored.

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public PointerHandler {
    OVERTAKE_COMPONENT(Button)
public:
    bool interactable = true;                  ///< (setting)
    UiEvent onClick;                           ///< (setting: bindings)
    Ref<Graphic> targetGraphic;                ///< tinted graphic; the own object's when unset (setting)
    Color normalColor = Color::White();        ///< (setting)
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};   ///< (setting)
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  ///< (setting)

    /// Held by at least one pointer.
    bool isPressed() const { return presses_ > 0; }
    void SetInteractable(bool on);
    /// Runs onClick as a click would (when interactable).
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint();
    Graphic* Target() const;
    int presses_ = 0;  ///< pointers holding the button (run-time state)
};

}  // namespace engine
