#pragma once
// RigidBody: makes its scene object (and the colliders on it and its children, down to the
// next RigidBody) one simulated body. Runs on Bullet inside the PhysicsSystem.
//
// Contract:
// - The settings below are plain fields: change them any time; the physics step picks the
//   changes up before it simulates (mass, drag, constraints, kinematic flag, ...).
// - Moving the transform from code teleports the body at the next step (velocity kept).
//   After every step the body's pose is written back to the transform.
// - Forces accumulate until the next step; Impulse and VelocityChange act at once.
// - drag / angularDrag: each step the velocity is multiplied by max(0, 1 - drag * dt).
// - centerOfMass is in metres along the object's own axes from its origin (not scaled);
//   it is (0, 0, 0) unless set. The inertia follows from the colliders and the mass.
// - constraints is a bit mask of RigidbodyConstraints (118 leaves motion along z only).

#include "engine/core/Quaternion.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
struct BodyRecord;
class BodySync;
class PhysicsWorld;
}

enum class ForceMode {
    Force,           ///< newtons, applied over the next step (mass matters)
    Acceleration,    ///< m/s², applied over the next step (mass ignored)
    Impulse,         ///< N·s, at once (mass matters)
    VelocityChange,  ///< m/s, at once (mass ignored)
};

/// Bits of RigidBody::constraints.
enum RigidbodyConstraints : int {
    ConstraintsNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

enum class CollisionDetectionMode {
    Discrete,               ///< overlap tests at each step only
    Continuous,             ///< the body's shapes are swept along each step's motion (no tunnelling)
    ContinuousDynamic,      ///< same as Continuous
    ContinuousSpeculative,  ///< same as Continuous
};

enum class RigidbodyInterpolation {
    None,         ///< the transform shows the pose of the last step
    Interpolate,  ///< the transform shows a blend of the last two steps' poses each frame
    Extrapolate,  ///< the transform shows the last pose moved on by the velocity each frame
};

class RigidBody final : public Component {
    OVERTAKE_COMPONENT(RigidBody)
public:
    ~RigidBody() override;

    // Settings.
    float mass = 1.0f;                  ///< kg, > 0
    float drag = 0.0f;                  ///< linear velocity loss per second (see top)
    float angularDrag = 0.05f;          ///< angular velocity loss per second
    bool useGravity = true;
    bool isKinematic = false;           ///< moved only by code (transform, MovePosition); pushes others
    int constraints = ConstraintsNone;  ///< RigidbodyConstraints bits
    Vector3 centerOfMass;               ///< metres in own axes from the object's origin
    float maxAngularVelocity = 7.0f;    ///< rad/s cap on the spin
    int solverIterations = 6;           ///< contact solver passes; the world uses its bodies' largest
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // Velocities (world axes).
    Vector3 velocity() const;  ///< m/s
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  ///< rad/s
    void SetAngularVelocity(Vector3 w);
    /// Velocity of a world point rigidly attached to the body (m/s).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 worldCenterOfMass() const;
    /// Pose of the body as the simulation holds it (may differ from the transform until the next step).
    Vector3 position() const;
    Quaternion rotation() const;

    // Forces and torques.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);  ///< in own axes
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);        ///< N·m (or per mode)
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);

    // Movement.
    /// Kinematic: moves there during the next step (pushing what is in the way).
    /// Dynamic: teleports there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    friend class detail::BodySync;  // hands the pending moves and impulses to Bullet

    /// Velocities and forces given while the body is not simulated (disabled or not yet
    /// registered); handed to the simulation when it is.
    struct Pending {
        Vector3 velocity, angularVelocity, force, torque, angularImpulse;
        bool hasMove = false, hasRotate = false;
        Vector3 movePosition;
        Quaternion moveRotation;
    };
    detail::BodyRecord* record_ = nullptr;
    Pending pending_;
};

}  // namespace engine

