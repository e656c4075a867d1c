#pragma once
// TiltInput: the player's tilt options, applied to a tilt reading before a vehicle scales it.
//
//  - "TiltSensitivity" (float, default 1): multiplies the reading.
//  - "TiltDeadZone" (float in g, default 0): readings within ±dead zone count 0; beyond it
//    the reading is measured from the edge of the zone and stretched so that 1 g still reads
//    1 g (no jump where the zone ends).
//  - "TiltNeutralX", "TiltNeutralY" (floats in g, default 0): how the player holds the device
//    while playing, set by the tilt calibration. Each axis is read relative to its neutral,
//    so a phone held at an angle is "straight"; the dead zone and the sensitivity apply
//    around the neutral.
// With the defaults the reading passes unchanged, so steering is what it was before the
// options existed.

#include "game/setup/SavedKeys.h"

namespace TiltInput {

inline constexpr const char* kSensitivityKey = SavedKey::TiltSensitivity;
inline constexpr const char* kDeadZoneKey = SavedKey::TiltDeadZone;
inline constexpr float kDefaultSensitivity = 1.0f;
inline constexpr const char* kNeutralXKey = SavedKey::TiltNeutralX;
inline constexpr const char* kNeutralYKey = SavedKey::TiltNeutralY;
inline constexpr float kDefaultDeadZone = 0.0f;
inline constexpr float kMaxNeutral = 1.0f;  ///< g: a device held still reads no more on one axis

struct Options {
    float sensitivity = kDefaultSensitivity;
    float deadZone = kDefaultDeadZone;  ///< g, clamped to 0..0.9
    float neutralX = 0.0f;              ///< g, -1..1
    float neutralY = 0.0f;              ///< g, -1..1
};

/// The stored options (defaults for missing keys).
Options Load();

/// One axis of tilt (g), measured from 0, after the dead zone and the sensitivity.
float Shape(float tilt, const Options& options);
/// The device's x and y tilt (g) measured from the calibrated neutral, then shaped.
inline float ShapeX(float tiltX, const Options& o) { return Shape(tiltX - o.neutralX, o); }
inline float ShapeY(float tiltY, const Options& o) { return Shape(tiltY - o.neutralY, o); }

/// Stores the reading of a device held as the player plays as the neutral (clamped to ±1 g).
void StoreNeutral(float tiltX, float tiltY);
/// True once a neutral has been stored.
bool HasNeutral();

}  // namespace TiltInput
