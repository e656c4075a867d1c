/*
 * Holds a wheel's settings, driver inputs and latest ground contact, and registers the wheel with
 * the world's physics while it is enabled. The physics step does the ray cast and the tyre forces;
 * the code here passes inputs in and reads the resulting contact, compression and spin back out.
 * Input setters also decide whether the car's body must be woken, so that a parked car can stay
 * asleep.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/FiniteInput.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void WheelFrictionCurve::Reflect(StructBuilder<WheelFrictionCurve>& s) {
    s.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);
}

void JointSpring::Reflect(StructBuilder<JointSpring>& s) {
    s.Field("spring", &JointSpring::spring).Field("damper", &JointSpring::damper).Field("targetPosition", &JointSpring::targetPosition);
}

WheelCollider::WheelCollider() {
    // Sideways grip peaks at 1.0 at a slip of 0.2 and has fallen to 0.75 by a slip of 0.5.
    sidewaysFriction.extremumSlip = 0.2f;
    sidewaysFriction.extremumValue = 1.0f;
    sidewaysFriction.asymptoteSlip = 0.5f;
    sidewaysFriction.asymptoteValue = 0.75f;
}

WheelCollider::~WheelCollider() {
    if (registered_)
        if (PhysicsSystem* s = PhysicsSystem::Of(sceneObject().world())) s->impl().RemoveWheel(*this);
}

// The torques and the steer angle are bound to the fields themselves, so values written through
// reflection bypass the setters and wake nothing.
void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Inherit<Collider>()
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("mass", &WheelCollider::mass)
        .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque_)
        .Field("brakeTorque", &WheelCollider::brakeTorque_)
        .Field("steerAngle", &WheelCollider::steerAngle_);
}

// [SECTION] inputs

void WheelCollider::SetMotorTorque(float torque) {
    torque = physics_input::Finite(torque, "wheel motor torque");
    // Any non-zero torque wakes the body on every call, even when unchanged, and so does the
    // change back to 0. Only 0 over 0 lets it sleep.
    const bool wake = torque != motorTorque_ || torque != 0.0f;
    motorTorque_ = torque;
    if (wake) WakeBody();
}

void WheelCollider::SetBrakeTorque(float torque) {
    torque = physics_input::Finite(torque, "wheel brake torque");
    // Unlike motor torque, a steady brake torque wakes nothing, so a car held on its brakes can
    // fall asleep.
    if (torque == brakeTorque_) return;
    brakeTorque_ = torque;
    WakeBody();
}

void WheelCollider::SetSteerAngle(float degrees) {
    degrees = physics_input::Finite(degrees, "wheel steer angle");
    if (degrees == steerAngle_) return;
    steerAngle_ = degrees;
    WakeBody();
}

void WheelCollider::WakeBody() {
    // A parked car sleeps until its driver acts. Only a sleeping body is woken: waking an
    // awake one would restart its count towards sleep.
    detail::BodyRecord* b = body_;
    // A kinematic body, or one outside the simulation, is left alone; the input itself has already
    // been stored.
    if (!b || !b->rb || !b->inWorld || b->kinematic) return;
    if (!b->body->isActive()) b->body->activate(true);
}

void WheelCollider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Of(sceneObject().world())) s->impl().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Of(sceneObject().world())) s->impl().RemoveWheel(*this);
    // Clears the old contact, so GetGroundHit reports none and GetWorldPose shows the wheel fully
    // extended.
    grounded_ = false;
}

void WheelCollider::LocalBox(Vector3& boxCenter, Vector3& halfSize) const {
    // The box surrounds the wheel at full droop: radius 0.4 and distance 0.2 give a centre of (0,
    // -0.2, 0) and half sizes of (0.12, 0.4, 0.4).
    boxCenter = {0.0f, -suspensionDistance, 0.0f};
    halfSize = {radius * 0.3f, radius, radius};
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    // The collider is looked up through its handle on each call and replaces the pointer copied
    // from hit_.
    hit.collider = hitCollider_.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    float travel = suspensionDistance * Mathf::Abs(scale.y);
    Vector3 mount = t.position() + t.rotation() * Vector3::Scale(center, scale);
    // The compression is taken off the scaled travel, so both are world lengths. A travel of 0.3 m
    // compressed by 0.1 m puts the wheel 0.2 m below its mount; in the air it hangs the full 0.3
    // m.
    float extension = grounded_ ? travel - compression_ : travel;
    position = mount - t.up() * extension;
    // Read from right to left: spin about the axle, then steer about y, then the object's
    // rotation. Swapping spin and steer would make the steering axis turn with the wheel.
    rotation = t.rotation() * Quaternion::Euler(0.0f, steerAngle_, 0.0f) * Quaternion::AngleAxis(spinAngle_, Vector3::Right());
}

OVERTAKE_REGISTER_COMPONENT(WheelCollider)

}  // namespace engine
