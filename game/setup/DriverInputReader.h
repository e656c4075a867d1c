#pragma once
// DriverInputReader: turns the player's controls — the scene's on-screen pedals, device
// tilt, the desktop axes "Vertical" / "Horizontal", the button "Fire2" (boost) and Space
// (handbrake) — into the car's DriverInput record, once per frame tick. The desktop axes
// always work alongside the pedals, so keyboards and scripted headless input drive too.
// The player's steering-button gain scales the left/right pedals (not the desktop axis), and
// the automatic gas holds the gas pedal fully down while the brake still works against it.

#include "engine/scene/Component.h"
#include "game/setup/DriverInput.h"
#include "game/setup/TiltInput.h"

class TouchPedal;

/// The input settings a player car's template and the scene give.
struct DriverInputSettings {
    bool tiltSteering = false;    ///< steer by device tilt instead of left/right (setting; "ControllerType" at start)
    float tiltMultiplier = 2.0f;  ///< steer input = tilt x (g) × this (setting)
    bool useTouchInput = true;    ///< drive by the scene's on-screen pedals when there are any
    bool autoFindButtons = true;  ///< take the pedals from the scene's MobileButtonPanel at start
    /// The pedals (found at start when autoFindButtons; may be set by hand otherwise).
    engine::Ref<TouchPedal> gasPedal, brakePedal, leftPedal, rightPedal, handbrakePedal, boostPedal;
};

class DriverInputReader {
public:
    explicit DriverInputReader(DriverInputSettings& settings) : settings_(settings) {}

    /// With touch input and autoFindButtons: the pedals of the scene's MobileButtonPanel and
    /// tiltSteering from "ControllerType"; then the player's tilt options.
    void Start();
    /// Reads the player's tilt options (sensitivity, dead zone, neutral) and control options
    /// (steering-button gain, automatic gas) again.
    void LoadTiltOptions();

    /// This frame's input; the gas counts 0 while a gear change is under way.
    DriverInput Read(bool changingGear) const;

private:
    DriverInputSettings& settings_;
    TiltInput::Options tiltOptions_;  ///< the player's tilt sensitivity, dead zone and neutral, read at start
    float steerGain_ = 1.0f;          ///< the steering buttons' gain (PlayerOptions), read at start
    bool autoAccelerate_ = false;     ///< the gas held by itself (PlayerOptions), read at start
};
