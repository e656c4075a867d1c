/*
 * Turns one step's tilt, velocity and pilot input into forces on the helicopter's body. The travel
 * stage runs on every call and refreshes the altitude, speed and roll read-outs, so these stay
 * current with the engine off. The engine stage then measures climb and yaw rate in the
 * helicopter's own axes, fills lastForces and applies those values to the body.
 */
#include "game/vehicles/ChopperFlightModel.h"

#include "engine/core/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicles/ChopperInput.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float kCatchFallSpeed = -2.5f;   // sinking faster: the released throttle lifts fully
constexpr float kSteepFallSpeed = -5.0f;   // sinking faster: the throttle lifts at least half
constexpr float kLevelFromAngle = 15.0f;   // degrees of roll or pitch where levelling acts despite input
constexpr float kRollLevelling = 25.0f;    // N·m per degree of roll
constexpr float kPitchLevelling = 100.0f;  // N·m per degree of pitch

}  // namespace

void ChopperFlightModel::ApplyForces(RigidBody& body, Transform& t, const ChopperInput& input, bool engineOn, float dt) {
    ApplyTravel(body, t, dt);
    ApplyEngine(body, t, input, engineOn);
}

void ChopperFlightModel::ApplyTravel(RigidBody& body, Transform& t, float dt) {
    const Vector3 local = t.localEulerAngles();
    pitchAngle = SignedAngle(local.x);
    rollAngle = SignedAngle(local.z);

    // Tilting the nose makes the helicopter travel forward or back, rolling slides it sideways.
    fallG = Mathf::Lerp(fallG, pitchAngle * LinearTorque, dt);
    rollG = Mathf::Lerp(rollG, rollAngle * LinearTorque, dt);
    body.AddRelativeForce(Vector3::Forward() * fallG);
    body.AddRelativeForce(Vector3::Left() * rollG);

    const float waterY = WaterLevel ? WaterLevel->transform().position().y : 0.0f;
    altitude = t.position().y - waterY;
    airSpeed = body.velocity().Magnitude() * 3.0f;
    // Opposite in sign to rollAngle: a local z of 10 gives -10, 350 gives 10.
    gyro = local.z < 180.0f ? -local.z : 360.0f - local.z;
}

float ChopperFlightModel::Lift(float throttle, float verticalSpeed) const {
    // Tested before the climb limit, so a released throttle still gives idle lift above
    // MaxRaisingSpeed.
    if (throttle == 0.0f) return verticalSpeed > kCatchFallSpeed ? idleEngineTorque : EngineTorque;
    if (verticalSpeed >= MaxRaisingSpeed) return 0.0f;
    // A negative throttle pushes down in a slow descent: -0.5 gives -250 N at the default 500.
    // Sinking at 5 m/s or faster, the clamp makes that +250 N.
    return verticalSpeed > kSteepFallSpeed ? EngineTorque * throttle : EngineTorque * Mathf::Clamp(throttle, 0.5f, 1.0f);
}

void ChopperFlightModel::ApplyEngine(RigidBody& body, Transform& t, const ChopperInput& input, bool engineOn) {
    altitudeSpeed = t.InverseTransformDirection(body.velocity()).y;
    yawSpeed = t.InverseTransformDirection(body.angularVelocity()).y;
    const Vector3 local = t.localEulerAngles();
    rollSpeed = SignedAngle(local.z);
    pitchSpeed = SignedAngle(local.x);

    // Cleared ahead of the early return, so a step without the engine reports zeros and not the
    // previous forces.
    lastForces = {};
    if (!engineOn) return;
    Forces& f = lastForces;

    f.lift = Lift(input.motorInput, altitudeSpeed);

    // Input in the direction of a turn already at the limit gives neither drive nor damping; input
    // against it still acts.
    if (input.yawInput == 0.0f) f.yawTorque = -yawSpeed * deaccelerationYawSpeed;
    else if ((input.yawInput > 0.0f && yawSpeed < MaxYawSpeed) || (input.yawInput < 0.0f && yawSpeed > -MaxYawSpeed))
        f.yawTorque = YawTorque * input.yawInput;

    // From 15 degrees both parts add up and levelling outweighs the pilot: -375 N·m there against
    // 150 for an input of 1.
    if (input.rollInput == 0.0f || std::fabs(rollSpeed) >= kLevelFromAngle) f.rollLevel = -kRollLevelling * rollSpeed;
    f.rollTorque = RollTorque * input.rollInput;
    if (input.pitchInput == 0.0f || std::fabs(pitchSpeed) >= kLevelFromAngle)
        f.pitchLevel = -kPitchLevelling * pitchSpeed;
    f.pitchTorque = PitchTorque * input.pitchInput;

    body.AddRelativeForce(Vector3::Up() * f.lift);
    body.AddRelativeTorque(Vector3::Up() * f.yawTorque);
    body.AddRelativeTorque(Vector3::Forward() * (f.rollLevel + f.rollTorque));
    body.AddRelativeTorque(Vector3::Right() * (f.pitchLevel + f.pitchTorque));
}
