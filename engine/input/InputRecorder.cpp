/*
 * Compares the input state of this frame with the snapshot of the previous one and appends the
 * differences to the log as events. Add stamps each entry with log_.frames, so that counter goes
 * up only after the frame's last event. The snapshot is likewise replaced at the end, because the
 * comparisons need the old one.
 */
#include "engine/input/InputRecorder.h"

namespace engine {

void InputRecorder::Frame(const InputState& state, bool timeHeld) {
    sawHeld_ = sawHeld_ || timeHeld;
    Snapshot now;
    for (int k = 1; k < kKeyCodeCount; ++k) now.held[static_cast<size_t>(k)] = state.GetKey(static_cast<KeyCode>(k));
    now.touches = state.touches();
    now.mouseTouchId = state.mouseTouchId();
    now.mouse = state.mousePosition();
    now.tilt = state.reportedTilt();
    for (int a = 0; a < InputAxes::AxisCount(); ++a) now.overrides[static_cast<size_t>(a)] = state.axes().OverrideAt(a);

    // Fingers first: a replayed mouse press then takes the lowest id the fingers left free,
    // as it did when it was recorded.
    for (const Touch& t : now.touches) {
        // The previous frame's id counts too, which covers a touch still listed after the mouse
        // has given up its id.
        const bool mouseMade = t.fingerId == now.mouseTouchId || t.fingerId == last_.mouseTouchId;
        if (mouseMade || t.phase == TouchPhase::Stationary) continue;
        Add(InputEvent::TouchChange(t.fingerId, t.phase, t.position));
    }
    if (now.mouse != last_.mouse) Add(InputEvent::MouseMoveTo(now.mouse));
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (now.held[i] != last_.held[i]) Add(InputEvent::KeyChange(static_cast<KeyCode>(k), now.held[i]));
    }
    if (now.tilt != last_.tilt) Add(InputEvent::TiltTo(now.tilt));
    for (int a = 0; a < InputAxes::AxisCount(); ++a) {
        const size_t i = static_cast<size_t>(a);
        if (now.overrides[i] != last_.overrides[i]) Add(InputEvent::AxisOverride(InputAxes::AxisName(a), now.overrides[i]));
    }
    last_ = std::move(now);
    // Frames without changes count as well, which keeps later entries at their right frame.
    log_.frames += 1;
}

}  // namespace engine
