// WheelSolver: raycast suspension, wheel spin, brake and tyre friction (see WheelSolver.h).

#include "engine/physics/detail/WheelSolver.h"

#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <cmath>
#include <vector>

namespace engine::detail {

namespace {

constexpr int kIterations = 8;
constexpr float kSlipSpeedFloor = 1.0f;  // m/s: slips are measured against at least this speed
constexpr float kTiny = 1e-8f;

struct Contact {
    WheelCollider* wheel = nullptr;
    btVector3 r;            ///< force point relative to the centre of mass
    btVector3 point, up, normal, fwd, side, groundVelocity;
    btRigidBody* ground = nullptr;
    float radius = 0, inertia = 1, load = 0;
    float budgetF = 0, budgetS = 0, budgetBrake = 0;
    float kF = 0, kS = 0, kUp = 0;
    float lambdaF = 0, lambdaS = 0, lambdaBrake = 0, lambdaBump = 0;
    bool bottomed = false;
    ColliderRecord* hit = nullptr;
};

/// The body's velocities as the step will see them, changed by impulses in place.
struct BodyState {
    btVector3 v, w, linF, angF;
    const btMatrix3x3* invI = nullptr;
    float invMass = 0;
    btVector3 sumImpulse{0, 0, 0}, sumAngular{0, 0, 0};

    btVector3 PointVelocity(const btVector3& r) const { return v + w.cross(r); }
    void Apply(const btVector3& j, const btVector3& r) {
        btVector3 jl = j * linF;
        btVector3 torque = r.cross(jl) * angF;
        v += jl * invMass;
        w += (*invI) * torque;
        sumImpulse += j;
        sumAngular += torque;
    }
    /// Change of the point velocity along d per unit impulse along d at r.
    float Response(const btVector3& d, const btVector3& r) const {
        btVector3 dl = d * linF;
        btVector3 dw = (*invI) * (r.cross(dl) * angF);
        return invMass * d.dot(dl) + dw.dot(r.cross(d));
    }
};

}  // namespace

void WheelSolver::Airborne(WheelCollider& w, float dt) {
    float r = Mathf::Max(0.01f, w.radius * Mathf::Abs(w.transform().lossyScale().y));
    float inertia = Mathf::Max(0.01f, 0.5f * w.mass * r * r);
    w.spin_ += w.motorTorque * dt / inertia;
    w.spin_ /= 1.0f + w.wheelDampingRate * dt / inertia;
    float brake = Mathf::Max(0.0f, w.brakeTorque) * dt / inertia;
    w.spin_ = Mathf::Abs(w.spin_) <= brake ? 0.0f : w.spin_ - Mathf::Sign(w.spin_) * brake;
    w.grounded_ = false;
    w.compression_ = 0.0f;
    w.hit_ = WheelHit{};
    w.hitCollider_ = nullptr;
    w.rpm_ = w.spin_ * 60.0f / (2.0f * Mathf::PI);
    w.spinAngle_ = Mathf::Repeat(w.spinAngle_ + w.spin_ * dt * Mathf::Rad2Deg, 360.0f);
}

void WheelSolver::Solve(PhysicsWorld& world, BodyRecord& rec, float dt) {
    if (!rec.rb || !rec.inWorld || rec.wheels.empty() || rec.kinematic) return;
    btRigidBody& body = *rec.body;
    bool input = false;
    for (WheelCollider* w : rec.wheels) {
        if (w->motorTorque != 0.0f || w->brakeTorque != w->lastBrake_ || w->steerAngle != w->lastSteer_) input = true;
        w->lastBrake_ = w->brakeTorque;
        w->lastSteer_ = w->steerAngle;
    }
    if (!body.isActive()) {
        if (!input) return;  // a parked car sleeps until its driver acts
        body.activate(true);
    }

    BodyState s;
    s.invMass = body.getInvMass();
    s.linF = body.getLinearFactor();
    s.angF = body.getAngularFactor();
    s.invI = &body.getInvInertiaTensorWorld();
    // Velocities after this step's forces and gravity, so friction holds against them.
    s.v = body.getLinearVelocity() + (body.getTotalForce() * s.invMass + body.getGravity() * s.linF) * dt;
    s.w = body.getAngularVelocity() + (*s.invI) * body.getTotalTorque() * dt;
    const btVector3 com = body.getCenterOfMassPosition();
    const btTransform objectPose = rec.ObjectPose(body.getCenterOfMassTransform());
    const Transform& bodyT = rec.rb->transform();
    const Quaternion bodyInv = Quaternion::Inverse(bodyT.rotation());
    const Quaternion objectRot = FromBt(objectPose.getRotation());

    // Kept between calls: a step allocates nothing once it has seen the most wheels on a body.
    static thread_local std::vector<Contact> contacts;
    contacts.clear();
    for (WheelCollider* wp : rec.wheels) {
        WheelCollider& w = *wp;
        const Transform& wt = w.transform();
        Vector3 relPos;
        Quaternion relRot;
        if (&wt != &bodyT) {
            relPos = bodyInv * (wt.position() - bodyT.position());
            relRot = bodyInv * wt.rotation();
        }
        Vector3 scale = wt.lossyScale();
        float scaleY = Mathf::Abs(scale.y);
        float radius = Mathf::Max(0.01f, w.radius * scaleY);
        float travel = Mathf::Max(0.0f, w.suspensionDistance * scaleY);
        Quaternion wheelRot = objectRot * relRot;
        btVector3 mount = objectPose * ToBt(relPos + relRot * Vector3::Scale(w.center, scale));
        btVector3 up = ToBt(wheelRot * Vector3::Up());
        btVector3 heading = ToBt(wheelRot * (Quaternion::Euler(0.0f, w.steerAngle, 0.0f) * Vector3::Forward()));

        RayFilter filter;
        filter.layerMask = world.CollidingLayers(w.sceneObject().layer());
        filter.ignore = &body;
        RayResult hit;
        btVector3 to = mount - up * (travel + radius);
        if (!world.CastRay(mount, to, filter, hit)) {
            Airborne(w, dt);
            continue;
        }
        Contact c;
        c.wheel = &w;
        c.radius = radius;
        c.inertia = Mathf::Max(0.01f, 0.5f * w.mass * radius * radius);
        c.hit = hit.collider;
        c.point = hit.point;
        c.up = up;
        c.normal = hit.normal.normalized();
        float distance = hit.fraction * (travel + radius);
        float compression = travel + radius - distance;  // 0 = fully extended
        c.bottomed = compression > travel;
        w.compression_ = Mathf::Clamp(compression, 0.0f, travel);
        c.r = c.point + up * (w.forceAppPointDistance * scaleY) - com;

        // Directions along the ground.
        btVector3 fwd = heading - c.normal * heading.dot(c.normal);
        if (fwd.length2() < kTiny) fwd = c.normal.cross(ToBt(wheelRot * Vector3::Right()) * -1.0f);
        c.fwd = fwd.normalized();
        c.side = c.normal.cross(c.fwd).normalized();

        c.groundVelocity = btVector3(0, 0, 0);
        if (BodyRecord* gb = hit.collider->body; gb && gb->body && gb->inWorld) {
            c.ground = gb->kinematic ? nullptr : gb->body.get();
            c.groundVelocity = gb->body->getVelocityInLocalPoint(c.point - gb->body->getCenterOfMassPosition());
        }

        // Spring and damper carry the body (never pull it down).
        btVector3 mountVelocity = s.PointVelocity(mount - com) - c.groundVelocity;
        float compressionSpeed = -mountVelocity.dot(up);
        const JointSpring& spring = w.suspensionSpring;
        float springForce = spring.spring * (Mathf::Min(compression, travel) - spring.targetPosition * travel);
        float damperForce = spring.damper * compressionSpeed;
        c.load = Mathf::Max(0.0f, springForce + damperForce);
        s.Apply(c.normal * (c.load * dt), c.r);  // the ground pushes along its normal

        float prevF = w.grounded_ ? w.hit_.forwardSlip : 0.0f;
        float prevS = w.grounded_ ? w.hit_.sidewaysSlip : 0.0f;
        float loadImpulse = c.load * dt;
        c.budgetF = loadImpulse * w.forwardFriction.Grip(prevF);
        c.budgetS = loadImpulse * w.sidewaysFriction.Grip(prevS);
        c.budgetBrake = Mathf::Max(0.0f, w.brakeTorque) * dt;
        c.kF = s.Response(c.fwd, c.r);  // body only; the spin's share is in the solve
        c.kS = s.Response(c.side, c.r);
        c.kUp = s.Response(up, c.r);

        // Motor and free-spin damping act on the wheel before the contact is solved.
        w.spin_ += w.motorTorque * dt / c.inertia;
        w.spin_ /= 1.0f + w.wheelDampingRate * dt / c.inertia;
        w.grounded_ = true;
        contacts.push_back(c);
    }

    for (int it = 0; it < kIterations; ++it) {
        for (Contact& c : contacts) {
            WheelCollider& w = *c.wheel;
            btVector3 vp = s.PointVelocity(c.r) - c.groundVelocity;
            // Tyre (body along fwd, wheel spin) and brake (spin against the hub) are solved
            // together: the wheel's spin inertia is tiny next to the body's, so solving them
            // one after the other would take hundreds of passes to settle.
            const float u0 = vp.dot(c.fwd), w0 = w.spin_, r = c.radius, inertia = c.inertia;
            const float kBody = c.kF;
            float d1 = 0.0f, d2 = 0.0f;
            if (kBody > kTiny) {
                // Both hold: contact at rest, wheel still.
                d1 = -u0 / kBody;
                d2 = -w0 * inertia + r * d1;
                if (Mathf::Abs(c.lambdaBrake + d2) > c.budgetBrake) {
                    // The brake slips (or there is none): the tyre rolls without sliding if it can.
                    d2 = Mathf::Clamp(c.lambdaBrake + d2, -c.budgetBrake, c.budgetBrake) - c.lambdaBrake;
                    d1 = (-(u0 - w0 * r) + d2 * r / inertia) / (kBody + r * r / inertia);
                    d1 = Mathf::Clamp(c.lambdaF + d1, -c.budgetF, c.budgetF) - c.lambdaF;
                } else if (Mathf::Abs(c.lambdaF + d1) > c.budgetF) {
                    // The tyre slides; the brake holds the wheel if it can.
                    d1 = Mathf::Clamp(c.lambdaF + d1, -c.budgetF, c.budgetF) - c.lambdaF;
                    d2 = -w0 * inertia + r * d1;
                    d2 = Mathf::Clamp(c.lambdaBrake + d2, -c.budgetBrake, c.budgetBrake) - c.lambdaBrake;
                }
            }
            float vs = vp.dot(c.side);
            float ds = c.kS > kTiny ? -vs / c.kS : 0.0f;
            ds = Mathf::Clamp(c.lambdaS + ds, -c.budgetS, c.budgetS) - c.lambdaS;
            s.Apply(c.fwd * d1 + c.side * ds, c.r);
            w.spin_ += (-r * d1 + d2) / inertia;
            c.lambdaF += d1;
            c.lambdaS += ds;
            c.lambdaBrake += d2;
            if (c.bottomed && c.kUp > kTiny) {
                // Suspension at its stop: the ground holds the wheel like a contact.
                float vn = (s.PointVelocity(c.r) - c.groundVelocity).dot(c.up);
                float nb = Mathf::Max(0.0f, c.lambdaBump - vn / c.kUp);
                s.Apply(c.up * (nb - c.lambdaBump), c.r);
                c.lambdaBump = nb;
            }
        }
    }

    for (Contact& c : contacts) {
        WheelCollider& w = *c.wheel;
        btVector3 vp = s.PointVelocity(c.r) - c.groundVelocity;
        float vLong = vp.dot(c.fwd);
        float vLat = vp.dot(c.side);
        float ref = Mathf::Max(Mathf::Abs(vLong), kSlipSpeedFloor);
        WheelHit& h = w.hit_;
        h.point = FromBt(c.point);
        h.normal = FromBt(c.normal);
        h.forwardDir = FromBt(c.fwd);
        h.sidewaysDir = FromBt(c.side);
        h.force = c.load + c.lambdaBump / dt;
        h.forwardSlip = (w.spin_ * c.radius - vLong) / ref;
        h.sidewaysSlip = std::atan2(vLat, ref);
        h.collider = c.hit->collider;
        w.hitCollider_ = c.hit->collider;
        w.rpm_ = w.spin_ * 60.0f / (2.0f * Mathf::PI);
        w.spinAngle_ = Mathf::Repeat(w.spinAngle_ + w.spin_ * dt * Mathf::Rad2Deg, 360.0f);
        if (c.ground) {
            btVector3 j = c.normal * (c.load * dt) + c.up * c.lambdaBump + c.fwd * c.lambdaF + c.side * c.lambdaS;
            c.ground->activate(true);
            c.ground->applyForce(-j / dt, c.point - c.ground->getCenterOfMassPosition());
        }
    }

    // The step integrates these with gravity and the other forces.
    body.applyCentralForce(s.sumImpulse / dt);
    body.applyTorque(s.sumAngular / dt);
}

}  // namespace engine::detail
