#pragma once
// ChopperController: the helicopter's flight model, driven by the same on-screen pedals as
// the cars (gas, brake, left, right) plus device tilt, or by the desktop axes. With touch
// input the desktop axes work alongside the pedals ("Vertical" throttle, "Horizontal" yaw),
// and a device without an accelerometer pitches and rolls by "Mouse Y" / "Mouse X".
//
//  - Creation: the body's centre of mass from `COM`, angular speed cap 5 rad/s, 12 solver
//    passes; the timed sequence "StartEngine" boots the engine for `engineBootTime` seconds
//    (start sound first, the engine loops once the boot time is over).
//  - Every physics step, in this order: inputs, engine (lift, yaw, roll, pitch), sounds,
//    visuals (rotor spin and the swap to the blurred rotors at PropellerRPM 800).
//  - Forces and torques act in the helicopter's own axes, mass-dependent (plain force mode).
//    Angles are degrees, yaw rate radians per second, altitude metres.
//  - "EnableController" / "DisableController" give and take control: without it there is no
//    lift and no torque, the sounds fade and the rotors run down while the body falls.
//    The car-only messages (tilt steering, low battery, night mode) have no receiver here.
//  - In the main menu (the showroom) the helicopter is a model: its engine does not boot and
//    it draws no dashboard.
//  - The dashboard (altitude, throttle, vertical-speed arrow) and the diagnostic panel are
//    drawn on the immediate-mode GUI. The layout is made for a screen 720 pixels high and
//    scaled to the real height, so it fits small phones as it fits 1280 x 720.
//
// [SECTION] index: settings · run-time state · forces of the last step · operations

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/setup/TiltInput.h"

namespace engine {
class AudioSource;
class RigidBody;
}  // namespace engine

class TouchPedal;

class ChopperController : public engine::Component {
    OVERTAKE_COMPONENT(ChopperController)
public:
    // [SECTION] settings
    engine::Ref<engine::RigidBody> rigid;  ///< the helicopter's body (own, taken on creation)
    bool demoGUI = false;           ///< draw the diagnostic panel
    bool dashBoard = true;          ///< draw the dashboard gauges
    bool canControl = true;         ///< flight and engine sound active
    bool mobileController = true;   ///< read the touch pedals and device tilt
    bool useAccelerometerForSteer = false;  ///< kept for templates; not read
    bool steeringWheelControl = false;      ///< kept for templates; not read
    float gyroTiltMultiplier = 2.0f;        ///< scale of device tilt (g) into roll and pitch input
    engine::Ref<TouchPedal> gasPedal, brakePedal, leftArrow, rightArrow;  ///< from the scene's pedal panel
    bool inputEnabled = true;       ///< false: roll, yaw and pitch input stay 0
    engine::Ref<engine::Transform> COM;         ///< centre-of-mass marker
    engine::Ref<engine::SceneObject> WaterLevel;  ///< optional reference height of the altitude
    float EngineTorque = 500.0f;       ///< N: full lift
    float idleEngineTorque = 125.0f;   ///< N: lift with the throttle released
    float YawTorque = 1000.0f;         ///< N·m per unit of yaw input
    float RollTorque = 150.0f;         ///< N·m per unit of roll input
    float PitchTorque = 1000.0f;       ///< N·m per unit of pitch input
    float LinearTorque = 750.0f;       ///< N of travel force per degree of pitch or roll
    float MaxRaisingSpeed = 20.0f;     ///< m/s: no lift at or above this climb speed
    float MaxYawSpeed = 1.0f;          ///< rad/s: yaw input adds no torque beyond this rate
    float deaccelerationYawSpeed = 500.0f;  ///< N·m per rad/s of yaw damping with no yaw input
    engine::Ref<engine::SceneObject> MainPropellerSpinning, TailPropellerSpinning;  ///< blurred rotors
    engine::Ref<engine::SceneObject> MainPropeller, TailPropeller;                  ///< bladed rotors
    float engineBootTime = 2.0f;       ///< seconds of game time before the engine runs
    engine::Ref<engine::AudioClip> EngineStartSound, EngineIdleSound, EngineHardSound, EngineHardGSound,
        EngineCrashSound;
    engine::Ref<engine::Sprite> altitudeIndicator, arrowIndicator, altitudeScale;  ///< dashboard images

    // [SECTION] run-time state
    bool engineRunning = false;    ///< the boot time has passed
    bool invertedControls = false; ///< toggled by the diagnostic panel's button; not read elsewhere
    float motorInput = 0.0f;       ///< throttle: gas 0..1, the brake pulls it down to -0.5
    float rollInput = 0.0f, yawInput = 0.0f, pitchInput = 0.0f;
    float pitchAngle = 0.0f, rollAngle = 0.0f;  ///< signed local x and z angles
    float altitudeSpeed = 0.0f;    ///< m/s, vertical velocity in own axes
    float altitudeSpeedIndicator = 0.0f;  ///< GUI y of the vertical-speed arrow
    float yawSpeed = 0.0f;         ///< rad/s about own up
    float pitchSpeed = 0.0f, rollSpeed = 0.0f;  ///< signed pitch and roll angles used by the levelling
    float fallG = 0.0f, rollG = 0.0f;  ///< N: smoothed tilt-to-travel forces
    float guiWidth = 0.0f;         ///< horizontal offset of the diagnostic panel
    float altitude = 0.0f;         ///< metres above WaterLevel (or world height)
    float airSpeed = 0.0f;         ///< speed value, |velocity| × 3
    float gyro = 0.0f;             ///< roll read-out of the diagnostic panel
    float PropellerRPM = 100.0f;   ///< rotor turn per physics step, degrees
    engine::Ref<engine::AudioSource> EngineStart, EngineIdle, EngineHard, EngineHardG, EngineCrash;

    // [SECTION] forces of the last step (what the engine stage applied; 0 when it applied none)
    struct Forces {
        float lift = 0.0f;          ///< N along own up
        float yawTorque = 0.0f;     ///< N·m about own up (input or damping)
        float rollLevel = 0.0f;     ///< N·m about own forward: levelling
        float rollTorque = 0.0f;    ///< N·m about own forward: input
        float pitchLevel = 0.0f;    ///< N·m about own right: levelling
        float pitchTorque = 0.0f;   ///< N·m about own right: input
    };
    Forces lastForces;

    // [SECTION] operations
    void EnableController() { canControl = true; }
    void DisableController() { canControl = false; }
    engine::Sequence StartEngine();
    engine::Sequence Init();

    /// Lift (N) for a throttle and a vertical speed in own axes (m/s).
    float Lift(float throttle, float verticalSpeed) const;
    /// An angle of 0..360 as -180..180 (below 180 unchanged, else 360 less).
    static float SignedAngle(float degrees) { return degrees < 180.0f ? degrees : degrees - 360.0f; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void ReadInputs();
    void ApplyEngine();
    void Sounds();
    void Visuals();
    void DiagnosticPanel(float W);
    void Dashboard(float W, float H);
    void FindPedals();
    engine::AudioSource* CreateLoop(const std::string& name, engine::AudioClip* clip);

    TiltInput::Options tiltOptions_;  ///< the player's tilt sensitivity and dead zone, read on creation
    bool showroomModel_ = false;      ///< made in the main menu: shown in the showroom, never flown
};
