#pragma once
// Input: what the player does, as of the current frame — touches, the mouse, device tilt,
// desktop axes, buttons and keys. Static accessors read the input system of the current world
// (engine/input/InputSystem.h); without one everything reads as idle. Frame rules (when Down
// and Up are true, touch phases, the mouse acting as a touch) are in InputState.h; the axis
// and button names in InputAxes.h.
//
// Coordinates are screen pixels with the origin at the bottom-left corner (y up).

#include "engine/input/Touch.h"
#include "engine/platform/KeyCode.h"

#include <string>
#include <vector>

namespace engine {

class InputState;

class Input {
public:
    // Touches, including the one the left mouse button makes.
    static int touchCount();
    /// The i-th touch, 0 <= i < touchCount() (an error and an empty touch otherwise).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Mouse.
    static Vector2 mousePosition();
    /// Buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Device tilt in g along the screen's axes (see InputState.h).
    static Vector3 acceleration();
    /// Whether the device has an accelerometer (tilt then comes from it rather than the keys).
    static bool hasAccelerometer();

    // Named axes and buttons; an unknown name is an error (once per name) and reads 0 / false.
    static float GetAxis(const std::string& axis);
    static float GetAxisRaw(const std::string& axis);
    static bool GetButton(const std::string& button);
    static bool GetButtonDown(const std::string& button);
    static bool GetButtonUp(const std::string& button);

    // Keys.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    /// The state the accessors read (an idle one when no input system exists).
    static const InputState& State();
};

}  // namespace engine
