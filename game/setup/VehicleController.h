#pragma once
// VehicleController: a player car — the component the scenes name, which hands the work to
// its parts: DriverInputReader (controls into DriverInput), VehicleLights, UprightReset, the
// shared drivetrain (VehicleEngine, VehicleTransmission, VehicleDifferential,
// VehicleDrivetrain, AntiRollBar), CarBrakes, HighwayRules, CarSounds and CrashEffects. Its
// settings are declared in the parts' settings records, which it inherits, so the scenes
// and the rest of the game keep naming every field on the component.
//
// What the rest of the game relies on:
//   - it reads `canControl` and `speed` (speed value = |velocity| × 3, shown as "Km/h");
//   - the spawner sets `highwayMode` and `highSpeedSteerAngle` once, before the first step;
//   - named messages (sent to the car's object): "EnableController", "DisableController",
//     "EnableLowBattery", "DisableLowBattery", "EnableNightMode", "Crashed", "Horn",
//     "EnableAccelerometer", "DisableAccelerometer" (whether a missing receiver is an error
//     is the sender's choice);
//   - StartEngineSound() plays the engine-start clip once.
//
// Frame tick (while canControl): input (fills driverInput) → lights → upright reset → gear
// shifting. Physics step: braking → differential → anti-roll bars, then either the
// disabled-car rule (no drive, brake torque / 12, engine sound fades, speed frozen) or
// speed → drivetrain → front-wheel steer and steer angle → engine sound → drive → highway
// steering. Only the physics step writes the wheel colliders, each input once per step with
// its final value (a changed wheel input wakes a sleeping car).
//
// Layout of a car: the wheel colliders (each with a WheelMarks) are objects under the root,
// each wheel model an object whose world pose is set from its collider every frame.

#include "engine/scene/Component.h"
#include "game/setup/CarSounds.h"
#include "game/setup/CarWheels.h"
#include "game/setup/DriverInput.h"
#include "game/setup/DriverInputReader.h"
#include "game/setup/HighwayRules.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/UprightReset.h"
#include "game/setup/VehicleDifferential.h"
#include "game/setup/VehicleEngine.h"
#include "game/setup/VehicleGear.h"
#include "game/setup/VehicleLights.h"
#include "game/setup/VehicleTransmission.h"

#include <optional>
#include <vector>

namespace engine {
class RigidBody;
}

class VehicleController : public engine::Component,
                          public CarWheels,
                          public DriverInputSettings,
                          public VehicleLightSettings,
                          public HighwaySettings,
                          public CarSoundSettings {
    OVERTAKE_COMPONENT(VehicleController)
public:
    /// Which wheels the engine drives.
    enum WheelDrive { FWD = 0, RWD = 1, AWD = 2 };

    // [SECTION] game contract
    bool canControl = true;      ///< input, drive, upright reset and highway steering run only while true (setting)
    float speed = 0.0f;          ///< speed value = |velocity| × 3; frozen while canControl is false (run-time state)
    float steerAngle = 40.0f;    ///< degrees: largest front-wheel angle now; recomputed each physics step (setting)
    float defaultSteerAngle = 40.0f;      ///< degrees at rest: steerAngle as it was at start (run-time state)
    float highSpeedSteerAngle = 10.0f;    ///< degrees reached at highSpeedSteerSpeed (setting)
    float highSpeedSteerSpeed = 100.0f;   ///< speed value at which highSpeedSteerAngle applies (setting)
    float engineTorque = 2500.0f;         ///< N·m per driven wheel at torque fraction 1; recomputed each step (setting)
    float defaultEngineTorque = 2500.0f;  ///< the car's own engine torque, taken at start (run-time state)
    float brakeTorque = 4000.0f;          ///< N·m per wheel at full brake (setting)
    float maxSpeed = 180.0f;              ///< speed value above which the engine gives nothing (setting)
    float centerAngle = 0.0f;             ///< degrees: the yaw as a signed angle (highway, run-time state)
    bool lowBattery = false;     ///< engine torque 50 and a quiet engine (run-time state)
    bool nightMode = false;      ///< headlights on, night brake-light levels (run-time state)
    DriverInput driverInput;     ///< motor, steer, boost and handbrake input of the last frame tick (run-time state)
    bool reversing = false;      ///< driving backwards under the brake pedal (run-time state)

    // [SECTION] per-car tuning (settings)
    WheelDrive wheelDrive = RWD;
    /// The gearbox: per gear its gear speed and torque curve. A template that gives fewer
    /// than totalGears gears gets a plain gearbox made from maxSpeed at start.
    std::vector<VehicleGear> gears;
    int totalGears = 6;
    bool automaticGear = true;       ///< off: keys E / Q shift up / down
    bool automaticReverse = false;   ///< on: the brake pedal reverses as soon as the car stands still
    bool useDifferential = true;
    float minEngineRPM = 1000.0f;
    float maxEngineRPM = 6000.0f;
    float gearShiftingRate = 12.0f;  ///< engine rpm per front-wheel rpm (see VehicleEngine::Rpm)
    float antiRollStiffness = 10000.0f;  ///< N per unit of travel difference across an axle

    // [SECTION] drivetrain state (run-time)
    int currentGear = 0;
    bool changingGear = false;  ///< a gear change is in progress (gas counts 0)
    float engineRPM = 0.0f;

    // [SECTION] operations
    /// The start-engine sound: a one-shot source "Engine Start AudioSource" on the car.
    void StartEngineSound();

    void EnableController() { canControl = true; }
    void DisableController() { canControl = false; }
    void EnableLowBattery() { lowBattery = true; }
    void DisableLowBattery() { lowBattery = false; }
    void EnableNightMode() { nightMode = true; }
    void EnableAccelerometer() { tiltSteering = true; }
    void DisableAccelerometer() { tiltSteering = false; }
    /// The tilt options again, after the player calibrated the tilt.
    void ReloadTiltOptions() { input_.LoadTiltOptions(); }
    /// The front wheels break off (one-way).
    void Crashed();
    /// The horn starts, or stops when it is sounding.
    void Horn();

    /// The timed sequence of a gear change (started by name "ChangingGear" with the gear).
    engine::Sequence ChangingGear(int gear);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void ShiftGears();
    void Drivetrain();
    float DriveTorque(float differentialRatio) const;
    void DisabledCar();
    VehicleEngineSettings EngineSettings() const;

    // Parts.
    DriverInputReader input_{*this};
    VehicleLights lights_{*this};
    UprightReset upright_;
    VehicleDifferential differential_;
    HighwayRules highway_{*this};
    CarSounds sounds_{*this};

    // Run-time state.
    engine::Ref<engine::RigidBody> rigid_;
    float lastForwardSpeed_ = 0.0f; ///< m/s along the car's own z at the previous step
    float acceleration_ = 0.0f;     ///< m/s² along the car's own z
    bool canGoReverseNow_ = false;  ///< the reverse permission
    bool started_ = false;
    std::optional<MobileButtonPanel::ActingPedals> shownPedals_;  ///< what the pedal panel was last told (run-time state)
};
