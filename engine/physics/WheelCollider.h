#pragma once
// WheelCollider: a raycast suspension wheel that drives, brakes and steers its body.
//
// Geometry: the wheel's transform (plus center) is the top of the suspension. Each physics
// step a ray goes down the wheel's -up axis for suspensionDistance + radius; a hit
// compresses the spring, whose force (spring, damper) carries the body, and the tyre's
// friction (forward and sideways curves, see WheelFrictionCurve.h) pushes the body along the
// ground. Radius and travel are scaled by the wheel object's world scale (y).
//
// Inputs (set in the physics step by the vehicle's code): motor and brake torque (N·m on the
// wheel's axle; the brake holds the wheel still up to that torque) and steer angle (degrees
// about the wheel's up axis, positive turns right). A sleeping body stays asleep until one of
// its wheels' inputs changes: the setters wake it, so the solver never polls. Outputs: rpm,
// isGrounded, GetGroundHit, GetWorldPose. The wheel needs a RigidBody on its object or an
// ancestor; without one it does nothing.

#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/scene/Ref.h"

namespace engine {

namespace detail {
class WheelSolver;
class BodySync;
class PhysicsWorld;
struct BodyRecord;
}

struct WheelHit {
    Vector3 point;            ///< contact point on the ground (world)
    Vector3 normal;           ///< ground normal at the contact
    Vector3 forwardDir;       ///< the tyre's rolling direction along the ground
    Vector3 sidewaysDir;      ///< the tyre's sideways direction along the ground (to its right)
    float force = 0.0f;       ///< suspension force on the ground (N)
    float forwardSlip = 0.0f;   ///< see WheelFrictionCurve.h; positive while the wheel spins faster than the ground
    float sidewaysSlip = 0.0f;  ///< radians; positive while the tyre slides to its right
    Collider* collider = nullptr;
};

class WheelCollider final : public Collider {
    OVERTAKE_COMPONENT(WheelCollider)
public:
    WheelCollider();
    ~WheelCollider() override;

    // Settings.
    float radius = 0.5f;              ///< metres
    float suspensionDistance = 0.3f;  ///< suspension travel, metres
    JointSpring suspensionSpring;
    float mass = 20.0f;               ///< wheel mass (kg): its spin inertia is 0.5 × mass × radius²
    float wheelDampingRate = 0.25f;   ///< N·m·s slowing a freely spinning wheel
    float forceAppPointDistance = 0.0f;  ///< metres above the contact where tyre forces act (less body roll)
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;

    // Inputs. A changed value wakes the body; a non-zero motor torque wakes it on every set,
    // so an engine pushing against a wall keeps its car awake.
    float motorTorque() const { return motorTorque_; }  ///< N·m, positive drives forward
    void SetMotorTorque(float torque);
    float brakeTorque() const { return brakeTorque_; }  ///< N·m, >= 0
    void SetBrakeTorque(float torque);
    float steerAngle() const { return steerAngle_; }    ///< degrees
    void SetSteerAngle(float degrees);

    // Outputs (from the last physics step).
    float rpm() const { return rpm_; }  ///< signed revolutions per minute
    bool isGrounded() const { return grounded_; }
    /// The ground contact of the last step; false (hit untouched) when in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// Where to draw the wheel model: its centre and rotation (steer and spin included).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    ColliderShape shape() const override { return ColliderShape::Wheel; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    void LocalBox(Vector3& boxCenter, Vector3& halfSize) const override;

private:
    friend class detail::WheelSolver;
    friend class detail::PhysicsWorld;
    friend class detail::BodySync;
    void WakeBody();

    /// The mount's pose relative to the body's object (RelativePose) as last worked out, kept
    /// while neither the wheel's transform nor the body's moved since (a write-back of the body
    /// carries it over: it moves both alike), and the steer rotation for steerAngle.
    struct Mount {
        const Transform* body = nullptr;
        uint64_t wheelVersion = 0, bodyVersion = 0;
        Vector3 position, scale;
        Quaternion rotation;
        float steerFor = 0.0f;  ///< the steer angle `steer` is for
        Quaternion steer = Quaternion::Identity();
        bool valid = false, steerValid = false;
        bool holds = false;  ///< during a write-back: held before the body moved
    } mount_;

    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    // Run-time state written by the physics step.
    float spin_ = 0.0f;          ///< rad/s, positive rolls forward
    float spinAngle_ = 0.0f;     ///< degrees, for the model
    float rpm_ = 0.0f;
    bool grounded_ = false;
    float compression_ = 0.0f;   ///< metres of travel used (0 = fully extended)
    WheelHit hit_;
    Ref<Collider> hitCollider_;
    detail::BodyRecord* body_ = nullptr;  ///< the body it sits on, as of the physics world's last structure sync
    bool registered_ = false;
};

}  // namespace engine
