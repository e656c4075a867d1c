#pragma once
// EventTrigger: scene-data bindings for raw pointer events on a UI element — onPointerDown
// when a pointer presses it, onPointerUp when that pointer is released (wherever it is),
// onPointerClick when released over it. For code, derive from PointerHandler instead.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public PointerHandler {
    OVERTAKE_COMPONENT(EventTrigger)
public:
    UiEvent onPointerDown;   ///< (setting: bindings)
    UiEvent onPointerUp;     ///< (setting: bindings)
    UiEvent onPointerClick;  ///< (setting: bindings)

    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEvent&) override { onPointerClick.Invoke(); }
};

}  // namespace engine
