#pragma once
// InputEvent: one thing a backend saw (a key, the mouse, a finger, a tilt, an axis override),
// queued on the InputState until the next frame folds it in.

#include "engine/core/Vector.h"
#include "engine/input/Touch.h"
#include "engine/platform/KeyCode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct InputEvent {
    enum class Kind { Key, MouseMove, Touch, Tilt, Axis, ReleaseAll };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;          ///< Key
    bool down = false;                    ///< Key: pressed (true) or released
    int fingerId = 0;                     ///< Touch; kAssignFingerId: by pointer (below)
    uint64_t pointer = 0;                 ///< Touch with kAssignFingerId: the backend's own finger key
    TouchPhase phase = TouchPhase::Began; ///< Touch: Began, Moved, Ended or Canceled
    Vector2 position;                     ///< Touch, MouseMove: screen pixels, origin bottom-left
    bool hasPosition = true;              ///< Touch Ended/Canceled may leave the position as it was
    std::optional<Vector3> tilt;          ///< Tilt: g; nothing = back to the keys
    std::string axis;                     ///< Axis: name
    std::optional<float> value;           ///< Axis: override value; nothing = clear

    static InputEvent KeyChange(KeyCode key, bool down);
    static InputEvent MouseMoveTo(Vector2 position);
    static constexpr int kAssignFingerId = -1;
    static InputEvent TouchChange(int fingerId, TouchPhase phase, Vector2 position, bool hasPosition = true);
    /// A finger known by the backend's own key: it gets the lowest free finger id when it
    /// goes down and keeps it until it is lifted.
    static InputEvent PointerChange(uint64_t pointer, TouchPhase phase, Vector2 position, bool hasPosition = true);
    static InputEvent TiltTo(std::optional<Vector3> tilt);
    static InputEvent AxisOverride(std::string axis, std::optional<float> value);
    static InputEvent Release();
};

}  // namespace engine
