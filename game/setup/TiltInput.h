#pragma once
// TiltInput: the player's tilt options, applied to a tilt reading before a vehicle scales it.
//
//  - "TiltSensitivity" (float, default 1): multiplies the reading.
//  - "TiltDeadZone" (float in g, default 0): readings within ±dead zone count 0; beyond it
//    the reading is measured from the edge of the zone and stretched so that 1 g still reads
//    1 g (no jump where the zone ends).
// With the defaults the reading passes unchanged, so steering is what it was before the
// options existed.

#include "game/setup/SavedKeys.h"

namespace TiltInput {

inline constexpr const char* kSensitivityKey = SavedKey::TiltSensitivity;
inline constexpr const char* kDeadZoneKey = SavedKey::TiltDeadZone;
inline constexpr float kDefaultSensitivity = 1.0f;
inline constexpr float kDefaultDeadZone = 0.0f;

struct Options {
    float sensitivity = kDefaultSensitivity;
    float deadZone = kDefaultDeadZone;  ///< g, clamped to 0..0.9
};

/// The stored options (defaults for missing keys).
Options Load();

/// One axis of tilt (g) after the dead zone and the sensitivity.
float Shape(float tilt, const Options& options);

}  // namespace TiltInput
