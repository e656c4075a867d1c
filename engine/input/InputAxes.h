#pragma once
// InputAxes: the named axes and buttons of the desktop controls.
//
// Axes (GetAxis is smoothed, GetAxisRaw is not):
//   "Horizontal"  LeftArrow/A = -1, RightArrow/D = +1 (both held: 0)
//   "Vertical"    DownArrow/S = -1, UpArrow/W = +1
//       The smoothed value moves toward the raw one at 3 units per second (sensitivity),
//       falls back to 0 at 3 per second when released (gravity), and snaps to 0 first when
//       the direction reverses; below 0.001 it reads 0. Real (unscaled) time.
//   "Mouse X", "Mouse Y"   mouse movement of this frame in pixels × 0.1 (right / up positive);
//       raw and smoothed alike.
// An override (script or test) replaces an axis's raw and smoothed value until cleared.
//
// Buttons: "Fire1" Mouse0 / LeftControl, "Fire2" Mouse1 / LeftAlt, "Fire3" Mouse2 /
//   LeftShift, "Jump" Space, "Submit" Return, "Cancel" Escape.

#include "engine/core/Vector.h"
#include "engine/platform/KeyCode.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using KeyStates = std::array<bool, kKeyCodeCount>;

class InputAxes {
public:
    InputAxes();

    /// Advances the smoothing by dt real seconds from the keys held this frame.
    void Update(const KeyStates& held, Vector2 mouseDelta, float dt);
    void SetOverride(const std::string& axis, std::optional<float> value);

    /// Nothing for an unknown axis name.
    std::optional<float> Value(const std::string& axis) const;
    std::optional<float> Raw(const std::string& axis) const;
    /// The two keys of a button (second may be None); nothing for an unknown button name.
    std::optional<std::array<KeyCode, 2>> ButtonKeys(const std::string& button) const;

    /// The axes in a fixed order (index = what an input log stores), and each one's override.
    static int AxisCount();
    static const char* AxisName(int index);
    std::optional<float> OverrideAt(int index) const;

    static bool IsAxis(const std::string& name);
    /// "Horizontal, Vertical, ..." for error messages.
    static std::string AxisNames();
    static std::string ButtonNames();

private:
    enum class Source { Keys, MouseX, MouseY };
    struct Axis {
        std::string name;
        Source source = Source::Keys;
        KeyCode negative = KeyCode::None, positive = KeyCode::None;
        KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
        float raw = 0.0f;
        float value = 0.0f;
        std::optional<float> override;
    };
    const Axis* Find(const std::string& name) const;

    std::vector<Axis> axes_;
};

}  // namespace engine
