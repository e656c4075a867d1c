#pragma once
// InputState: what the input looks like in the current frame, built from the events that
// backends (the platform's device events, script, tests) pushed since the last frame.
//
// BeginFrame (once per frame, from the input system) folds the queued events, in order:
//   - GetKeyDown / GetKeyUp are true in exactly one frame: the first after the press / release;
//     GetKey from the press frame up to the release frame (exclusive).
//   - A touch is reported Began in its first frame, then Moved or Stationary, then Ended (or
//     Canceled) for one frame, after which it is gone; deltaPosition is the movement since
//     the last frame (0 in the Began frame). Touches are listed in the order they began.
//   - A release that arrives in the same frame as its press is held over to the next frame,
//     so even the quickest tap is seen down for one frame and released in the next; later
//     events of that key or finger wait behind it.
//   - The left mouse button also acts as a touch (mouseActsAsTouch): pressing it begins a
//     touch at the mouse position with the lowest finger id not in use (0 when no finger is
//     down), moving the mouse while it is held moves that touch, releasing ends it. Code that
//     handles touches therefore needs no separate mouse path.
//   - Fingers of a backend that has its own finger keys (the platform) get finger ids the same way.
//   - ReleaseAll (focus lost) releases every held key and cancels every touch.
// acceleration() is the device tilt in g along the screen's axes (x right, y up, z out of the
// screen; lying flat face up reads (0, 0, -1)). It is the last tilt a backend reported
// (accelerometer, script, test); with none, the arrow / WASD keys tilt it: x = 0.5 ×
// "Horizontal", y = 0.5 × "Vertical", z keeps its length 1.

#include "engine/input/InputAxes.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/platform/KeyCode.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class InputState {
public:
    bool mouseActsAsTouch = true;  ///< see above (setting)

    /// Queues an event for the next BeginFrame.
    void Push(InputEvent event) { queue_.push_back(std::move(event)); }
    /// Starts a frame of dt real seconds: applies the queued events (see above).
    void BeginFrame(float dt);

    bool GetKey(KeyCode key) const { return Slot(held_, key); }
    bool GetKeyDown(KeyCode key) const { return Slot(down_, key); }
    bool GetKeyUp(KeyCode key) const { return Slot(up_, key); }
    bool anyKey() const;
    bool anyKeyDown() const;

    const std::vector<Touch>& touches() const { return touches_; }
    /// Screen pixels, origin bottom-left.
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector3 acceleration() const;

    const InputAxes& axes() const { return axes_; }
    /// The last tilt a backend reported (nothing: the keys' tilt).
    const std::optional<Vector3>& reportedTilt() const { return tilt_; }
    /// Finger id of the left mouse button's touch (-1 while the button is up).
    int mouseTouchId() const { return mouseTouchId_; }

private:
    static bool Slot(const KeyStates& s, KeyCode key) {
        int i = static_cast<int>(key);
        return i > 0 && i < kKeyCodeCount && s[static_cast<size_t>(i)];
    }
    void Apply(const InputEvent& e);
    void ApplyKey(const InputEvent& e);
    void ApplyTouch(const InputEvent& e);
    Touch* FindTouch(int fingerId);
    int LowestFreeFingerId() const;
    void Carry(const InputEvent& e);

    KeyStates held_{};
    KeyStates down_{};
    KeyStates up_{};
    std::vector<Touch> touches_;
    std::vector<Vector2> frameStart_;  ///< position of each touch when the frame began
    Vector2 mouse_;
    Vector2 mousePrev_;
    Vector2 mouseDelta_;
    bool hasMouse_ = false;
    int mouseTouchId_ = -1;  ///< finger id of the left button's touch, -1 when up
    std::map<uint64_t, int> pointerIds_;  ///< backend finger key -> finger id, while down
    std::optional<Vector3> tilt_;
    InputAxes axes_;

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> carry_;  ///< held over to the next frame
    KeyStates carriedKeys_{};        ///< keys with an event held over in this fold
    std::set<int> carriedFingers_;
};

}  // namespace engine
