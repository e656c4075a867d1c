/*
 * Picks front and rear brake torque from the pedal, gear and highway state, then writes both axles
 * in one SetBrakes call.
 */
#include "game/setup/CarBrakes.h"

#include "engine/core/Mathf.h"
#include "game/setup/CarWheels.h"
#include "game/setup/HighwayRules.h"

using namespace engine;

void CarBrakes::Apply(const CarWheels& wheels, const DriverInput& in, const HighwaySettings& highway, const Step& step) {
    WheelCollider* fl = wheels.FrontLeftWheelCollider.Get();
    WheelCollider* fr = wheels.FrontRightWheelCollider.Get();
    const float brakeTorque = step.brakeTorque;
    // SetBrakes needs a front value too, so the drag case hands back the torque read here.
    float front = fl ? fl->brakeTorque() : (fr ? fr->brakeTorque() : 0.0f);
    float rear = 0.0f;
    const float m = in.motor;
    if (Mathf::Abs(m) <= 0.05f && !step.changingGear) {
        rear = brakeTorque / 25.0f;  // rolling drag; the front wheels keep what they had
    } else if (m >= 0.0f || step.reversing) {
        front = rear = 0.0f;
    } else if (!highway.highwayMode) {
        front = rear = Mathf::Abs(m) * brakeTorque;
    } else if (step.speed <= highway.minHighwaySpeed) {
        front = rear = 0.0f;  // a highway car cannot brake below its minimum speed
    } else {
        // At motor -1 and brakeTorque 1000 the front gets 400 and the rear 1000.
        front = Mathf::Abs(m / 2.5f) * brakeTorque;
        rear = Mathf::Abs(m) * brakeTorque;
    }
    // Max keeps a light handbrake from weakening a harder foot brake.
    if (!highway.highwayMode && in.handbrake > 0.0f) rear = Mathf::Max(rear, in.handbrake * brakeTorque);
    wheels.SetBrakes(front, rear);
}
