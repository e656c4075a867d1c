#pragma once
// ChopperInputReader: where the helicopter's input comes from (the scene's touch pedals, device
// tilt, the desktop axes) and how it is shaped into one ChopperInput record.
//   - With `mobileController` and a gas or brake pedal, the desktop axes work alongside the
//     pedals ("Vertical" throttle, "Horizontal" yaw); pitch and roll come from device tilt
//     when the device has an accelerometer, else from "Mouse Y" / "Mouse X".
//   - Without `mobileController` the desktop axes alone fly it.
//   - With `inputEnabled` false roll, yaw and pitch are 0 and the throttle keeps its value.

#include "engine/scene/Ref.h"
#include "game/setup/TiltInput.h"

class TouchPedal;
struct ChopperInput;

class ChopperInputReader {
public:
    // [SECTION] settings
    bool mobileController = true;   ///< read the touch pedals and device tilt
    bool useAccelerometerForSteer = false;  ///< kept for templates; not read
    bool steeringWheelControl = false;      ///< kept for templates; not read
    float gyroTiltMultiplier = 2.0f;        ///< scale of device tilt (g) into roll and pitch input
    engine::Ref<TouchPedal> gasPedal, brakePedal, leftArrow, rightArrow;  ///< from the scene's pedal panel
    bool inputEnabled = true;       ///< false: roll, yaw and pitch input stay 0

    /// Takes the pedals from the scene's MobileButtonPanel, when there is one.
    void FindPedals();
    /// Reads the player's tilt sensitivity, dead zone and neutral (saved options).
    void LoadTiltOptions();
    /// Writes this step's input into `record` (the throttle only where a source drives it).
    void ReadInput(ChopperInput& record) const;

private:
    void ReadPedals(ChopperInput& record) const;

    // [SECTION] run-time state
    TiltInput::Options tiltOptions_;  ///< the player's tilt sensitivity and dead zone, read on creation
};
