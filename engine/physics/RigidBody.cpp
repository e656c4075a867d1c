/*
 * Sends velocities and forces to the Bullet body or, while record_ is null, gathers them in
 * pending_ until the body is simulated. OnEnable and OnDisable add and remove the body through the
 * world's physics, and the other methods test record_ first, so they can be called before or after
 * that. Move targets go through pending_ even for a simulated body, since the step has to carry
 * them out. Code that writes a new velocity directly multiplies it by Bullet's linear or angular
 * factor, which keeps locked axes still.
 */
#include "engine/physics/RigidBody.h"

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/FiniteInput.h"
#include "engine/physics/detail/PhysicsWorld.h"

// The numbers repeat the enumerators' implicit values, so reordering or extending either enum
// needs the same change here.
OVERTAKE_ENUM_NAMES(engine::CollisionDetectionMode, {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}})
OVERTAKE_ENUM_NAMES(engine::RigidbodyInterpolation, {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}})

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

detail::PhysicsWorld* PhysicsOf(const Component& c) {
    PhysicsSystem* s = PhysicsSystem::Of(c.sceneObject().world());
    return s ? &s->impl() : nullptr;
}

/// World inertia tensor applied to a vector (I × v); zero on locked axes.
btVector3 InertiaTimes(const btRigidBody& b, const btVector3& v) {
    const btMatrix3x3& basis = b.getCenterOfMassTransform().getBasis();
    btVector3 local = v * basis;  // into body axes
    btVector3 inv = b.getInvInertiaDiagLocal();
    // Bullet stores the inverse inertia, with 0 for an axis that cannot turn; the test avoids
    // dividing by it. An inverse of 0.5 means an inertia of 2, so a component of 3 becomes 6.
    for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0.0f ? local[i] / inv[i] : 0.0f;
    return basis * local;
}

}  // namespace

void RigidBody::Reflect(TypeBuilder<RigidBody>& t) {
    t.Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("constraints", &RigidBody::constraints)
        .Field("centerOfMass", &RigidBody::centerOfMass)
        .Field("maxAngularVelocity", &RigidBody::maxAngularVelocity)
        .Field("solverIterations", &RigidBody::solverIterations)
        .Field("interpolation", &RigidBody::interpolation)
        .Field("collisionDetectionMode", &RigidBody::collisionDetectionMode);
}

RigidBody::~RigidBody() {
    // Goes through the owner kept in the record, so the destructor needs no look-up of the world.
    if (record_ && record_->owner) record_->owner->Remove(*this);
}

void RigidBody::OnEnable() {
    if (auto* w = PhysicsOf(*this)) w->Add(*this);
}

void RigidBody::OnDisable() {
    if (auto* w = PhysicsOf(*this)) w->Remove(*this);
}

// [SECTION] velocities and pose

Vector3 RigidBody::velocity() const { return record_ ? FromBt(record_->body->getLinearVelocity()) : pending_.velocity; }

void RigidBody::SetVelocity(Vector3 v) {
    v = physics_input::Finite(v, "body velocity");
    if (!record_) {
        pending_.velocity = v;
        return;
    }
    btRigidBody& b = *record_->body;
    // With a linear factor of (0, 0, 1), a velocity of (3, 0, 5) is stored as (0, 0, 5).
    b.setLinearVelocity(ToBt(v) * b.getLinearFactor());
    // Setting zero does not wake a sleeping body, so code may hold a body still every frame and
    // let it sleep.
    if (v.SqrMagnitude() > 0.0f) b.activate(true);
}

Vector3 RigidBody::angularVelocity() const {
    return record_ ? FromBt(record_->body->getAngularVelocity()) : pending_.angularVelocity;
}

void RigidBody::SetAngularVelocity(Vector3 w) {
    w = physics_input::Finite(w, "body angular velocity");
    if (!record_) {
        pending_.angularVelocity = w;
        return;
    }
    btRigidBody& b = *record_->body;
    b.setAngularVelocity(ToBt(w) * b.getAngularFactor());
    if (w.SqrMagnitude() > 0.0f) b.activate(true);
}

Vector3 RigidBody::GetPointVelocity(Vector3 worldPoint) const {
    if (!record_) return pending_.velocity + Vector3::Cross(pending_.angularVelocity, worldPoint - worldCenterOfMass());
    const btRigidBody& b = *record_->body;
    // Bullet's "local point" is an offset from the centre of mass in world axes, so the point is
    // not rotated into the body. A spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 RigidBody::position() const {
    if (!record_) return transform().position();
    // Bullet's transform sits at the centre of mass; ObjectPose turns it back into the pose of the
    // object's origin.
    return FromBt(record_->ObjectPose(record_->body->getCenterOfMassTransform()).getOrigin());
}

Quaternion RigidBody::rotation() const {
    if (!record_) return transform().rotation();
    return FromBt(record_->body->getCenterOfMassTransform().getRotation());
}

Vector3 RigidBody::worldCenterOfMass() const { return position() + rotation() * centerOfMass; }

// [SECTION] forces

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    force = physics_input::Finite(force, "body force");
    if (isKinematic) return;
    // The floor keeps the impulse division below finite when mass is set to 0.
    float m = Mathf::Max(mass, 1e-4f);
    if (!record_) {
        switch (mode) {
            case ForceMode::Force: pending_.force += force; break;
            case ForceMode::Acceleration: pending_.force += force * m; break;
            // The result of an impulse is kept as velocity: 10 N·s on a 2 kg body adds 5 m/s.
            case ForceMode::Impulse: pending_.velocity += force / m; break;
            case ForceMode::VelocityChange: pending_.velocity += force; break;
        }
        return;
    }
    btRigidBody& b = *record_->body;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(f); break;
        case ForceMode::Acceleration: b.applyCentralForce(f * m); break;
        case ForceMode::Impulse: b.applyCentralImpulse(f); break;
        // Bullet applies the linear factor itself for forces and impulses but not in
        // setLinearVelocity, so it is multiplied in here.
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
    }
    b.activate(true);
}

void RigidBody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    torque = physics_input::Finite(torque, "body torque");
    if (isKinematic) return;
    if (!record_) {
        switch (mode) {
            case ForceMode::Force: pending_.torque += torque; break;
            // Without a simulated body there is no inertia to turn this into a torque, so one
            // step's worth of spin is added instead: 10 rad/s² at a 0.02 s step gives 0.2 rad/s.
            case ForceMode::Acceleration: pending_.angularVelocity += torque * Time::fixedDeltaTime(); break;
            case ForceMode::Impulse: pending_.angularImpulse += torque; break;
            case ForceMode::VelocityChange: pending_.angularVelocity += torque; break;
        }
        return;
    }
    btRigidBody& b = *record_->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        // Bullet will multiply the torque by the inverse inertia, so multiplying by the inertia
        // first leaves the requested angular acceleration.
        case ForceMode::Acceleration: b.applyTorque(InertiaTimes(b, t * b.getAngularFactor())); break;
        case ForceMode::Impulse:
            // A changed mass or shape makes Bullet's present inertia out of date, so the impulse
            // waits in pending_ although the body has a record.
            if (record_->massDirty || record_->shapeDirty) pending_.angularImpulse += torque;  // inertia not known yet
            else b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    b.activate(true);
}

void RigidBody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    AddForce(force, mode);
    // The force acts in full at the centre of mass, and its lever arm from there gives the added
    // torque. Velocity changes and accelerations are multiplied by the mass to become impulses and
    // forces: 3 m/s on 2 kg at a 1 m arm square to it gives 6 N·m·s.
    Vector3 arm = worldPosition - (record_ ? FromBt(record_->body->getCenterOfMassPosition()) : worldCenterOfMass());
    Vector3 torque = Vector3::Cross(arm, force);
    // The torque of a velocity change or acceleration at a point still depends on the inertia.
    if (mode == ForceMode::VelocityChange || mode == ForceMode::Impulse)
        AddTorque(torque * (mode == ForceMode::VelocityChange ? Mathf::Max(mass, 1e-4f) : 1.0f), ForceMode::Impulse);
    else
        AddTorque(torque * (mode == ForceMode::Acceleration ? Mathf::Max(mass, 1e-4f) : 1.0f), ForceMode::Force);
}

// [SECTION] movement and sleep

void RigidBody::MovePosition(Vector3 p) {
    // Only the target is stored, so a second call before the step replaces the first.
    pending_.hasMove = true;
    pending_.movePosition = p;
    if (record_) record_->body->activate(true);
}

void RigidBody::MoveRotation(Quaternion q) {
    pending_.hasRotate = true;
    pending_.moveRotation = q.Normalized();
    if (record_) record_->body->activate(true);
}

void RigidBody::Sleep() {
    if (!record_ || isKinematic) return;
    btRigidBody& b = *record_->body;
    // Velocities are cleared before the state changes, so the body does not resume its old motion
    // when woken.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (record_) record_->body->activate(true);
}

bool RigidBody::IsSleeping() const { return record_ && record_->body->getActivationState() == ISLAND_SLEEPING; }

OVERTAKE_REGISTER_COMPONENT(RigidBody)

}  // namespace engine
