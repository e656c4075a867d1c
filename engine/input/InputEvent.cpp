/*
 * Builds the events that InputState folds in: each factory sets the kind and the fields that kind
 * uses and leaves the rest at their defaults, so a reader must check kind before anything else.
 */
#include "engine/input/InputEvent.h"

namespace engine {

InputEvent InputEvent::KeyChange(KeyCode key, bool down) {
    InputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    e.down = down;
    return e;
}

InputEvent InputEvent::MouseMoveTo(Vector2 position) {
    InputEvent e;
    e.kind = Kind::MouseMove;
    e.position = position;
    return e;
}

InputEvent InputEvent::TouchChange(int fingerId, TouchPhase phase, Vector2 position, bool hasPosition) {
    InputEvent e;
    e.kind = Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    e.hasPosition = hasPosition;
    return e;
}

// The marker id stays in the event while it is queued; InputState::ApplyTouch swaps it for a real
// finger id, looked up by pointer, when the frame is folded.
InputEvent InputEvent::PointerChange(uint64_t pointer, TouchPhase phase, Vector2 position, bool hasPosition) {
    InputEvent e = TouchChange(kAssignFingerId, phase, position, hasPosition);
    e.pointer = pointer;
    return e;
}

InputEvent InputEvent::TiltTo(std::optional<Vector3> tilt) {
    InputEvent e;
    e.kind = Kind::Tilt;
    e.tilt = tilt;
    return e;
}

InputEvent InputEvent::AxisOverride(std::string axis, std::optional<float> value) {
    InputEvent e;
    e.kind = Kind::Axis;
    e.axis = std::move(axis);
    e.value = value;
    return e;
}

InputEvent InputEvent::Release() {
    InputEvent e;
    e.kind = Kind::ReleaseAll;
    return e;
}

}  // namespace engine
