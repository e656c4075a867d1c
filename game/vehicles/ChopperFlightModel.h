#pragma once
// ChopperFlightModel: the helicopter's forces — lift, yaw, roll and pitch torques from the input
// record, the levelling, the travel that tilting gives — and the flight read-outs of the step.
//   - Forces and torques act in the helicopter's own axes, mass-dependent (plain force mode).
//   - Angles are degrees, yaw rate radians per second, altitude metres.
//   - Order within a step (the body sums the forces in it): travel forward, travel sideways,
//     lift; then the yaw, roll and pitch torques.

#include "engine/scene/Ref.h"

namespace engine {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

struct ChopperInput;

class ChopperFlightModel {
public:
    // [SECTION] settings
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

    // [SECTION] run-time state
    float pitchAngle = 0.0f, rollAngle = 0.0f;  ///< signed local x and z angles
    float altitudeSpeed = 0.0f;    ///< m/s, vertical velocity in own axes
    float yawSpeed = 0.0f;         ///< rad/s about own up
    float pitchSpeed = 0.0f, rollSpeed = 0.0f;  ///< signed pitch and roll angles used by the levelling
    float fallG = 0.0f, rollG = 0.0f;  ///< N: smoothed tilt-to-travel forces
    float altitude = 0.0f;         ///< metres above WaterLevel (or world height)
    float airSpeed = 0.0f;         ///< speed value, |velocity| × 3
    float gyro = 0.0f;             ///< roll read-out of the diagnostic panel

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
    /// One physics step of `dt` seconds: the travel from tilt always, lift and torques only
    /// while `engineOn` (the engine runs and the pilot has control).
    void ApplyForces(engine::RigidBody& body, engine::Transform& t, const ChopperInput& input, bool engineOn, float dt);
    /// Lift (N) for a throttle and a vertical speed in own axes (m/s).
    float Lift(float throttle, float verticalSpeed) const;
    /// An angle of 0..360 as -180..180 (below 180 unchanged, else 360 less).
    static float SignedAngle(float degrees) { return degrees < 180.0f ? degrees : degrees - 360.0f; }

private:
    void ApplyTravel(engine::RigidBody& body, engine::Transform& t, float dt);
    void ApplyEngine(engine::RigidBody& body, engine::Transform& t, const ChopperInput& input, bool engineOn);
};
