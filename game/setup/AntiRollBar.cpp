/*
 * Resists body roll by comparing how far an axle's two wheels are extended and pressing on the
 * body with equal and opposite forces.
 */
#include "game/setup/AntiRollBar.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/setup/CarWheels.h"

using namespace engine;

void AntiRollBar::Apply(RigidBody& body, WheelCollider* left, WheelCollider* right, float stiffness) {
    if (!left || !right || !left->isActiveAndEnabled() || !right->isActiveAndEnabled()) return;
    auto travel = [](WheelCollider& w, bool& grounded) {
        WheelHit hit;
        grounded = w.GetGroundHit(hit);
        // This check also keeps the division below away from a zero suspension distance.
        if (!grounded || w.suspensionDistance <= 0.0f) return 1.0f;
        return (-w.transform().InverseTransformPoint(hit.point).y - w.radius) / w.suspensionDistance;
    };
    bool leftGrounded = false, rightGrounded = false;
    // With travel 0.2 left, 0.8 right and stiffness 5000, force is -3000: the compressed left side
    // is pushed up by 3000 N and the extended right side down by 3000 N.
    const float force = (travel(*left, leftGrounded) - travel(*right, rightGrounded)) * stiffness;
    if (leftGrounded) body.AddForceAtPosition(left->transform().up() * -force, left->transform().position());
    if (rightGrounded) body.AddForceAtPosition(right->transform().up() * force, right->transform().position());
}

void AntiRollBar::ApplyBoth(RigidBody& body, const CarWheels& wheels, float stiffness) {
    Apply(body, wheels.FrontLeftWheelCollider.Get(), wheels.FrontRightWheelCollider.Get(), stiffness);
    Apply(body, wheels.RearLeftWheelCollider.Get(), wheels.RearRightWheelCollider.Get(), stiffness);
}
