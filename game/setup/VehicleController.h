#pragma once
// VehicleController: the driving machinery of a player car — input, engine, gearbox,
// differential, brakes, anti-roll bars, steering, lights and sounds — with the game's own
// rules on top: highway mode, low battery, night mode and the crash that breaks the front
// wheels off.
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
// Input: with useTouchInput and the scene's MobileButtonPanel the pedals drive the car; the
// desktop axes "Vertical", "Horizontal" and the button "Fire2" (boost) always work as well,
// so keyboards and scripted headless input drive it too.
//
// Layout of a car: the wheel colliders (each with a WheelMarks) are objects under the root,
// each wheel model an object whose world pose is set from its collider every frame.

#include "engine/audio/AudioClip.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "game/setup/DriverInput.h"
#include "game/setup/VehicleDrivetrain.h"
#include "game/setup/TiltInput.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class RigidBody;
}  // namespace engine

class TouchPedal;

class VehicleController : public engine::Component {
    OVERTAKE_COMPONENT(VehicleController)
public:
    /// Which wheels the engine drives.
    enum WheelDrive { FWD = 0, RWD = 1, AWD = 2 };

    // [SECTION] game contract
    bool canControl = true;      ///< input, drive, upright reset and highway steering run only while true (setting)
    float speed = 0.0f;          ///< speed value = |velocity| × 3; frozen while canControl is false (run-time state)
    bool highwayMode = false;    ///< highway rules: self-acceleration, no brake below minHighwaySpeed, lane keeping (setting)
    float steerAngle = 40.0f;    ///< degrees: largest front-wheel angle now; recomputed each physics step (setting)
    float defaultSteerAngle = 40.0f;      ///< degrees at rest: steerAngle as it was at start (run-time state)
    float highSpeedSteerAngle = 10.0f;    ///< degrees reached at highSpeedSteerSpeed (setting)
    float highSpeedSteerSpeed = 100.0f;   ///< speed value at which highSpeedSteerAngle applies (setting)
    float engineTorque = 2500.0f;         ///< N·m per driven wheel at torque fraction 1; recomputed each step (setting)
    float defaultEngineTorque = 2500.0f;  ///< the car's own engine torque, taken at start (run-time state)
    float brakeTorque = 4000.0f;          ///< N·m per wheel at full brake (setting)
    float maxSpeed = 180.0f;              ///< speed value above which the engine gives nothing (setting)
    float centerAngle = 0.0f;             ///< degrees: the yaw as a signed angle (highway, run-time state)
    float minHighwaySpeed = 20.0f;        ///< speed value below which a highway car drives itself and cannot brake (setting)
    float sideLimit = 3.8f;               ///< metres: half-width of the band of world x a highway car is held in (setting)
    bool lowBattery = false;     ///< engine torque 50 and a quiet engine (run-time state)
    bool nightMode = false;      ///< headlights on, night brake-light levels (run-time state)
    bool tiltSteering = false;   ///< steer by device tilt instead of left/right (setting; "ControllerType" at start)
    float tiltMultiplier = 2.0f; ///< steer input = tilt x (g) × this (setting)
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
    float gearShiftingRate = 12.0f;  ///< engine rpm per front-wheel rpm (see VehicleDrivetrain::EngineRpm)
    float antiRollStiffness = 10000.0f;  ///< N per unit of travel difference across an axle

    engine::Ref<engine::WheelCollider> FrontLeftWheelCollider;
    engine::Ref<engine::WheelCollider> FrontRightWheelCollider;
    engine::Ref<engine::WheelCollider> RearLeftWheelCollider;
    engine::Ref<engine::WheelCollider> RearRightWheelCollider;
    std::vector<engine::Ref<engine::WheelCollider>> ExtraRearWheelsCollider;  ///< driven like the rear wheels
    engine::Ref<engine::Transform> FrontLeftWheelTransform;   ///< wheel models
    engine::Ref<engine::Transform> FrontRightWheelTransform;
    engine::Ref<engine::Transform> RearLeftWheelTransform;
    engine::Ref<engine::Transform> RearRightWheelTransform;
    std::vector<engine::Ref<engine::Transform>> ExtraRearWheelsTransform;

    engine::Ref<engine::AudioClip> engineClip;
    engine::Ref<engine::AudioClip> skidClip;
    engine::Ref<engine::AudioClip> hornClip;
    engine::Ref<engine::AudioClip> engineStartClip;
    std::vector<engine::Ref<engine::AudioClip>> crashClips;
    std::vector<engine::Ref<engine::AudioClip>> gearShiftingClips;

    std::vector<engine::Ref<engine::Light>> headLights;
    std::vector<engine::Ref<engine::Light>> brakeLights;
    std::vector<engine::Ref<engine::Light>> reverseLights;

    bool useTouchInput = true;    ///< drive by the scene's on-screen pedals when there are any
    bool autoFindButtons = true;  ///< take the pedals from the scene's MobileButtonPanel at start
    /// The pedals (found at start when autoFindButtons; may be set by hand otherwise).
    engine::Ref<TouchPedal> gasPedal, brakePedal, leftPedal, rightPedal, handbrakePedal, boostPedal;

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
    // Frame tick.
    void ReadInput();
    void ApplyLights();
    void ResetIfOverturned();
    void ShiftGears();
    void AlignWheelModels();
    // Physics step.
    void Braking();
    void Differential();
    void AntiRollBars();
    void AntiRoll(engine::WheelCollider* left, engine::WheelCollider* right);
    void Drivetrain();
    void EngineSound();
    void SkidSound();
    void FrontWheelSteer();
    void Drive();
    float DriveTorque(float differentialRatio) const;
    void HighwaySteering();
    void DisabledCar();

    void SetFrontSteer(float angle);
    void SetBrakes(float front, float rear);
    std::vector<engine::WheelCollider*> AllWheels() const;
    engine::AudioSource* CreateSource(const std::string& name, engine::AudioClip* clip, float volume, bool loop);
    void PlayOneShotSound(const std::string& name, engine::AudioClip* clip, float volume);
    void BreakOffWheel(engine::Transform* model, float side);

    // Run-time state.
    engine::Ref<engine::RigidBody> rigid_;
    engine::Ref<engine::AudioSource> engineSound_;
    engine::Ref<engine::AudioSource> skidSound_;
    engine::Ref<engine::AudioSource> hornSound_;
    float leftRatio_ = 1.0f;        ///< differential share of the left driven wheels
    float rightRatio_ = 1.0f;
    float lastForwardSpeed_ = 0.0f; ///< m/s along the car's own z at the previous step
    float acceleration_ = 0.0f;     ///< m/s² along the car's own z
    bool canGoReverseNow_ = false;  ///< the reverse permission
    float resetTimer_ = 0.0f;       ///< seconds spent overturned below speed 5 (not cleared when upright)
    bool started_ = false;
    TiltInput::Options tiltOptions_;  ///< the player's tilt sensitivity and dead zone, read at start
};
