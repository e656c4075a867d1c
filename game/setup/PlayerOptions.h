#pragma once
// PlayerOptions: the player's control and display options, read from the settings store (the
// open check, SavedState, has already dropped values out of range, so a missing or dropped key
// gives the default here). With every default the game plays and looks as it did before the
// options existed.
//
//  - "TouchButtonScale" (percent, 80..150, default 100) and "MirroredControls" (pedals left,
//    steering right): the touch controls' layout (MobileButtonPanel).
//  - "SteerSensitivity" (0.5..2, default 1): gain of the steering buttons (DriverInputReader).
//  - "AutoAccelerate": the gas is held by itself, for one-handed tilt steering.
//  - "TextSize" (0 normal, 1 large): the UI-wide text scale (engine::TextScale).
//  - "Haptics" (default on): short vibrations on a crash, a near miss and a pickup.
//  - "ReducedMotion": no camera lean or speed streaks, a gentler field-of-view widening.
//  - "ColourSafeHud": the HUD's states are marked by text and shape as well as colour.

namespace PlayerOptions {

inline constexpr int kMinButtonScale = 80;   ///< percent
inline constexpr int kMaxButtonScale = 150;  ///< percent
inline constexpr float kLargeTextScale = 1.25f;

struct Controls {
    float buttonScale = 1.0f;       ///< touch-control size factor, 0.8..1.5
    bool mirrored = false;          ///< pedals under the left thumb, steering under the right
    float steerSensitivity = 1.0f;  ///< steering-button gain
    bool autoAccelerate = false;
};

Controls LoadControls();
bool LargeText();
bool HapticsOn();
bool ReducedMotionOn();
bool ColourSafeHud();

/// Hands the display options to the engine (text scale, reduced motion); at launch and
/// whenever the player changes one.
void ApplyDisplay();

}  // namespace PlayerOptions
