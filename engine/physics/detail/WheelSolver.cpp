// WheelSolver: raycast suspension, wheel spin, brake and tyre friction (see WheelSolver.h).
//
// [SECTION] body state
// [SECTION] solve: the stages in order
// [SECTION] stage 2: suspension ray, spring, budgets
// [SECTION] stage 3: brake and tyre friction
// [SECTION] stage 4: outputs and the body's force
//
// The stages are one hot loop split for reading: each is forced inline into Solve, so the
// split costs no calls and the body state stays in registers (GCC declines some by itself).

#include "engine/physics/detail/WheelSolver.h"
#include "engine/core/Mathf.h"

#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/StillPath.h"

#include <array>
#include <cmath>

namespace engine::detail {

namespace {

constexpr int kIterations = 8;
constexpr size_t kMaxFixedWheels = 16;  // wheels of one body solved along z with fixed x and y parts
constexpr float kSlipSpeedFloor = 1.0f;  // m/s: slips are measured against at least this speed
constexpr float kTiny = 1e-8f;

/// One pass's tyre (d1, body along fwd and wheel spin) and brake (d2, spin against the hub)
/// impulses, solved together: the wheel's spin inertia is tiny next to the body's, so solving
/// them one after the other would take hundreds of passes to settle. u0: contact speed along
/// fwd; w0: the wheel's spin.
[[gnu::always_inline]] inline void TyreAndBrake(const WheelContact& c, float u0, float w0, float& d1, float& d2) {
    const float r = c.radius, inertia = c.inertia, kBody = c.kF;
    if (kBody <= kTiny) return;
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

}  // namespace

// [SECTION] body state

/// The body's velocities as the step will see them, changed by impulses in place. The
/// `Still` forms are for a body that cannot turn (every angular factor zero and no spin, as
/// a traffic car locked to the road axis): its angular terms are zeros that leave every sum
/// as it is, so they are skipped and the results are the same to the bit.
struct WheelSolver::BodyState {
    btVector3 v, w, linF, angF;
    const btMatrix3x3* invI = nullptr;
    float invMass = 0;
    btVector3 sumImpulse{0, 0, 0}, sumAngular{0, 0, 0};

    /// True while the body cannot turn this step.
    bool CannotTurn() const { return angF.isZero() && w.isZero(); }

    template <bool Still = false>
    btVector3 PointVelocity(const btVector3& r) const {
        if constexpr (Still) return v;
        else return v + w.cross(r);
    }
    template <bool Still = false>
    void Apply(const btVector3& j, const btVector3& r) {
        btVector3 jl = j * linF;
        v += jl * invMass;
        sumImpulse += j;
        if constexpr (!Still) {
            btVector3 torque = r.cross(jl) * angF;
            w += (*invI) * torque;
            sumAngular += torque;
        }
    }
    /// Change of the point velocity along d per unit impulse along d at r.
    template <bool Still = false>
    float Response(const btVector3& d, const btVector3& r) const {
        btVector3 dl = d * linF;
        if constexpr (Still) return invMass * d.dot(dl);
        btVector3 dw = (*invI) * (r.cross(dl) * angF);
        return invMass * d.dot(dl) + dw.dot(r.cross(d));
    }
};

/// Where the body is this step: what every wheel's ray starts from.
struct WheelSolver::BodyFrame {
    const btRigidBody* body = nullptr;
    btVector3 com;
    btTransform objectPose;    ///< the body object's pose as Bullet holds it
    const Transform* bodyT = nullptr;
    Quaternion objectRot;
};

// [SECTION] solve: the stages in order

void WheelSolver::Solve(PhysicsWorld& world, BodyRecord& rec, float dt, WheelScratch& scratch) {
    if (!rec.rb || !rec.inWorld || rec.wheels.empty() || rec.kinematic) return;
    btRigidBody& body = *rec.body;
    if (!body.isActive()) return;  // a parked car sleeps until a wheel input wakes it

    BodyState s = PredictBody(body, dt);
    BodyFrame frame;
    frame.body = &body;
    frame.com = body.getCenterOfMassPosition();
    frame.objectPose = rec.ObjectPose(body.getCenterOfMassTransform());
    frame.bodyT = &rec.rb->transform();
    frame.objectRot = FromBt(frame.objectPose.getRotation());

    // The rays first: one broadphase walk for the box around them all.
    std::vector<WheelContact>& contacts = scratch.contacts;
    contacts.clear();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (WheelCollider* w : rec.wheels) {
        WheelContact& c = contacts.emplace_back();
        AimSuspension(frame, *w, c);
        lo.setMin(c.mount);
        lo.setMin(c.rayEnd);
        hi.setMax(c.mount);
        hi.setMax(c.rayEnd);
    }
    const btVector3 slack(0.01f, 0.01f, 0.01f);  // metres: keeps rays grazing a leaf's bounds
    world.rays().GatherRayCandidates(lo - slack, hi + slack, scratch.candidates);

    // Wheel by wheel: each spring's push changes the velocity the next wheel's damper sees.
    size_t grounded = 0;
    for (WheelContact& c : contacts) {
        if (!CastSuspension(world, frame, scratch.candidates, dt, c)) continue;
        SuspensionForce(c, s, dt);
        FrictionLimits(c, s, dt);
        contacts[grounded++] = c;
    }
    contacts.resize(grounded);
    if (wheelStillPath && s.CannotTurn() && s.linF == btVector3(0, 0, 1))
        SolveFrictionAlongZ(contacts, s);
    else if (wheelStillPath && s.CannotTurn())
        SolveFriction<true>(contacts, s);
    else
        SolveFriction<false>(contacts, s);
    WriteOutputs(contacts, s, dt);
    ApplyToBody(body, s, dt);
}

[[gnu::always_inline]] inline WheelSolver::BodyState WheelSolver::PredictBody(const btRigidBody& body, float dt) {
    BodyState s;
    s.invMass = body.getInvMass();
    s.linF = body.getLinearFactor();
    s.angF = body.getAngularFactor();
    s.invI = &body.getInvInertiaTensorWorld();
    // Velocities after this step's forces and gravity, so friction holds against them.
    s.v = body.getLinearVelocity() + (body.getTotalForce() * s.invMass + body.getGravity() * s.linF) * dt;
    s.w = body.getAngularVelocity() + (*s.invI) * body.getTotalTorque() * dt;
    return s;
}

// [SECTION] stage 2: suspension ray, spring, budgets

[[gnu::always_inline]] inline void WheelSolver::AimSuspension(const BodyFrame& frame, WheelCollider& w, WheelContact& c) {
    const Transform& wt = w.transform();
    WheelCollider::Mount& m = w.mount_;
    const uint64_t wheelVersion = wt.Version(), bodyVersion = frame.bodyT->Version();
    if (!m.valid || m.body != frame.bodyT || m.wheelVersion != wheelVersion || m.bodyVersion != bodyVersion) {
        m.position = Vector3{};
        m.rotation = Quaternion{};
        if (&wt != frame.bodyT)
            RelativePose(wt, *frame.bodyT, m.position, m.rotation, &m.scale);
        else
            m.scale = wt.lossyScale();
        m.body = frame.bodyT;
        m.wheelVersion = wheelVersion;
        m.bodyVersion = bodyVersion;
        m.valid = true;
    }
    if (!m.steerValid || m.steerFor != w.steerAngle_) {
        m.steerValid = true;
        m.steerFor = w.steerAngle_;
        m.steer = Quaternion::Euler(0.0f, w.steerAngle_, 0.0f);
    }
    const Vector3 relPos = m.position, scale = m.scale;
    const Quaternion relRot = m.rotation;
    c.wheel = &w;
    c.scaleY = Mathf::Abs(scale.y);
    c.radius = Mathf::Max(0.01f, w.radius * c.scaleY);
    c.travel = Mathf::Max(0.0f, w.suspensionDistance * c.scaleY);
    Quaternion wheelRot = frame.objectRot * relRot;
    c.mount = frame.objectPose * ToBt(relPos + relRot * Vector3::Scale(w.center, scale));
    c.up = ToBt(wheelRot * Vector3::Up());
    c.heading = ToBt(wheelRot * (m.steer * Vector3::Forward()));
    c.right = ToBt(wheelRot * Vector3::Right());
    c.rayEnd = c.mount - c.up * (c.travel + c.radius);
}

[[gnu::always_inline]] inline bool WheelSolver::CastSuspension(const PhysicsWorld& world, const BodyFrame& frame,
                                                                const std::vector<RayCandidate>& candidates,
                                                                float dt, WheelContact& c) {
    WheelCollider& w = *c.wheel;
    RayFilter filter;
    filter.layerMask = world.CollidingLayers(w.sceneObject().layer());
    filter.ignore = frame.body;
    RayResult hit;
    if (!world.rays().CastRayAmong(candidates, c.mount, c.rayEnd, filter, hit)) {
        Airborne(w, c.radius, dt);
        return false;
    }
    const float radius = c.radius, travel = c.travel;
    const btVector3 mount = c.mount, up = c.up, heading = c.heading;
    c.inertia = Mathf::Max(0.01f, 0.5f * w.mass * radius * radius);
    c.hit = hit.collider;
    c.point = hit.point;
    c.normal = hit.normal.normalized();
    float distance = hit.fraction * (travel + radius);
    c.compression = travel + radius - distance;  // 0 = fully extended
    c.bottomed = c.compression > travel;
    w.compression_ = Mathf::Clamp(c.compression, 0.0f, travel);
    c.r = c.point + up * (w.forceAppPointDistance * c.scaleY) - frame.com;
    c.mountR = mount - frame.com;

    // Directions along the ground.
    btVector3 fwd = heading - c.normal * heading.dot(c.normal);
    if (fwd.length2() < kTiny) fwd = c.normal.cross(c.right * -1.0f);
    c.fwd = fwd.normalized();
    c.side = c.normal.cross(c.fwd).normalized();

    c.groundVelocity = btVector3(0, 0, 0);
    if (BodyRecord* gb = hit.collider->body; gb && gb->body && gb->inWorld) {
        c.ground = gb->kinematic ? nullptr : gb->body.get();
        c.groundVelocity = gb->body->getVelocityInLocalPoint(c.point - gb->body->getCenterOfMassPosition());
    }
    return true;
}

[[gnu::always_inline]] inline void WheelSolver::SuspensionForce(WheelContact& c, BodyState& s, float dt) {
    // Spring and damper carry the body (never pull it down).
    btVector3 mountVelocity = s.PointVelocity(c.mountR) - c.groundVelocity;
    float compressionSpeed = -mountVelocity.dot(c.up);
    const JointSpring& spring = c.wheel->suspensionSpring;
    float springForce = spring.spring * (Mathf::Min(c.compression, c.travel) - spring.targetPosition * c.travel);
    float damperForce = spring.damper * compressionSpeed;
    c.load = Mathf::Max(0.0f, springForce + damperForce);
    s.Apply(c.normal * (c.load * dt), c.r);  // the ground pushes along its normal
}

[[gnu::always_inline]] inline void WheelSolver::FrictionLimits(WheelContact& c, const BodyState& s, float dt) {
    WheelCollider& w = *c.wheel;
    float prevF = w.grounded_ ? w.hit_.forwardSlip : 0.0f;
    float prevS = w.grounded_ ? w.hit_.sidewaysSlip : 0.0f;
    float loadImpulse = c.load * dt;
    c.budgetF = loadImpulse * w.forwardFriction.Grip(prevF);
    c.budgetS = loadImpulse * w.sidewaysFriction.Grip(prevS);
    c.budgetBrake = Mathf::Max(0.0f, w.brakeTorque_) * dt;
    if (wheelStillPath && s.CannotTurn()) {
        c.kF = s.Response<true>(c.fwd, c.r);  // body only; the spin's share is in the solve
        c.kS = s.Response<true>(c.side, c.r);
        c.kUp = s.Response<true>(c.up, c.r);
    } else {
        c.kF = s.Response(c.fwd, c.r);
        c.kS = s.Response(c.side, c.r);
        c.kUp = s.Response(c.up, c.r);
    }

    // Motor and free-spin damping act on the wheel before the contact is solved.
    w.spin_ += w.motorTorque_ * dt / c.inertia;
    w.spin_ /= 1.0f + w.wheelDampingRate * dt / c.inertia;
    w.grounded_ = true;
}

void WheelSolver::Airborne(WheelCollider& w, float radius, float dt) {
    float inertia = Mathf::Max(0.01f, 0.5f * w.mass * radius * radius);
    w.spin_ += w.motorTorque_ * dt / inertia;
    w.spin_ /= 1.0f + w.wheelDampingRate * dt / inertia;
    float brake = Mathf::Max(0.0f, w.brakeTorque_) * dt / inertia;
    w.spin_ = Mathf::Abs(w.spin_) <= brake ? 0.0f : w.spin_ - Mathf::Sign(w.spin_) * brake;
    w.grounded_ = false;
    w.compression_ = 0.0f;
    w.hit_ = WheelHit{};
    w.hitCollider_ = nullptr;
    w.rpm_ = w.spin_ * 60.0f / (2.0f * Mathf::PI);
    w.spinAngle_ = Mathf::Repeat(w.spinAngle_ + w.spin_ * dt * Mathf::Rad2Deg, 360.0f);
}

// [SECTION] stage 3: brake and tyre friction

template <bool Still>
[[gnu::always_inline]] inline void WheelSolver::SolveFriction(std::vector<WheelContact>& contacts, BodyState& s) {
    for (int it = 0; it < kIterations; ++it)
        for (WheelContact& c : contacts) SolveContact<Still>(c, s);
}

template <bool Still>
[[gnu::always_inline]] inline void WheelSolver::SolveContact(WheelContact& c, BodyState& s) {
    WheelCollider& w = *c.wheel;
    btVector3 vp = s.PointVelocity<Still>(c.r) - c.groundVelocity;
    const float u0 = vp.dot(c.fwd), w0 = w.spin_, r = c.radius, inertia = c.inertia;
    float d1 = 0.0f, d2 = 0.0f;
    TyreAndBrake(c, u0, w0, d1, d2);
    float vs = vp.dot(c.side);
    float ds = c.kS > kTiny ? -vs / c.kS : 0.0f;
    ds = Mathf::Clamp(c.lambdaS + ds, -c.budgetS, c.budgetS) - c.lambdaS;
    s.Apply<Still>(c.fwd * d1 + c.side * ds, c.r);
    w.spin_ += (-r * d1 + d2) / inertia;
    c.lambdaF += d1;
    c.lambdaS += ds;
    c.lambdaBrake += d2;
    if (c.bottomed && c.kUp > kTiny) {
        // Suspension at its stop: the ground holds the wheel like a contact.
        float vn = (s.PointVelocity<Still>(c.r) - c.groundVelocity).dot(c.up);
        float nb = Mathf::Max(0.0f, c.lambdaBump - vn / c.kUp);
        s.Apply<Still>(c.up * (nb - c.lambdaBump), c.r);
        c.lambdaBump = nb;
    }
}

/// SolveFriction<true> for a body that moves along z only (a traffic car locked to the road):
/// its velocity's x and y stay as they are, so each wheel's share of them in its dot products
/// is worked out once and a pass updates v.z alone. The same operations on the same values in
/// the same order as the general pass (x and y products summed first, then z), so the same
/// results; the impulse's x and y still go into the body's sum as there.
[[gnu::always_inline]] inline void WheelSolver::SolveFrictionAlongZ(std::vector<WheelContact>& contacts, BodyState& s) {
    struct Fixed {
        float fwdXY, sideXY, upXY;  ///< the constant x and y parts of (v - ground) · direction
    };
    std::array<Fixed, kMaxFixedWheels> fixed;
    if (contacts.size() > fixed.size()) {
        SolveFriction<true>(contacts, s);
        return;
    }
    for (size_t i = 0; i < contacts.size(); ++i) {
        const WheelContact& c = contacts[i];
        const float vx = s.v.x() - c.groundVelocity.x(), vy = s.v.y() - c.groundVelocity.y();
        fixed[i] = {vx * c.fwd.x() + vy * c.fwd.y(), vx * c.side.x() + vy * c.side.y(), vx * c.up.x() + vy * c.up.y()};
    }
    float vz = s.v.z();
    const float invMass = s.invMass;
    for (int it = 0; it < kIterations; ++it) {
        for (size_t i = 0; i < contacts.size(); ++i) {
            WheelContact& c = contacts[i];
            WheelCollider& w = *c.wheel;
            const float vpz = vz - c.groundVelocity.z();
            const float u0 = fixed[i].fwdXY + vpz * c.fwd.z(), w0 = w.spin_, r = c.radius, inertia = c.inertia;
            float d1 = 0.0f, d2 = 0.0f;
            TyreAndBrake(c, u0, w0, d1, d2);
            const float vs = fixed[i].sideXY + vpz * c.side.z();
            float ds = c.kS > kTiny ? -vs / c.kS : 0.0f;
            ds = Mathf::Clamp(c.lambdaS + ds, -c.budgetS, c.budgetS) - c.lambdaS;
            const btVector3 j = c.fwd * d1 + c.side * ds;
            vz += (j.z() * 1.0f) * invMass;
            s.sumImpulse += j;
            w.spin_ += (-r * d1 + d2) / inertia;
            c.lambdaF += d1;
            c.lambdaS += ds;
            c.lambdaBrake += d2;
            if (c.bottomed && c.kUp > kTiny) {
                const float vn = fixed[i].upXY + (vz - c.groundVelocity.z()) * c.up.z();
                const float nb = Mathf::Max(0.0f, c.lambdaBump - vn / c.kUp);
                const btVector3 jb = c.up * (nb - c.lambdaBump);
                vz += (jb.z() * 1.0f) * invMass;
                s.sumImpulse += jb;
                c.lambdaBump = nb;
            }
        }
    }
    s.v.setZ(vz);
}

// [SECTION] stage 4: outputs and the body's force

[[gnu::always_inline]] inline void WheelSolver::WriteOutputs(std::vector<WheelContact>& contacts, const BodyState& s, float dt) {
    for (WheelContact& c : contacts) {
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
        h.sidewaysSlip = Mathf::Atan2(vLat, ref);
        h.collider = c.hit->collider;
        w.hitCollider_ = c.hit->collider;
        w.rpm_ = w.spin_ * 60.0f / (2.0f * Mathf::PI);
        w.spinAngle_ = Mathf::Repeat(w.spinAngle_ + w.spin_ * dt * Mathf::Rad2Deg, 360.0f);
        if (c.ground) {
            // The ground body takes the reaction of everything the wheel pushed.
            btVector3 j = c.normal * (c.load * dt) + c.up * c.lambdaBump + c.fwd * c.lambdaF + c.side * c.lambdaS;
            c.ground->activate(true);
            c.ground->applyForce(-j / dt, c.point - c.ground->getCenterOfMassPosition());
        }
    }
}

[[gnu::always_inline]] inline void WheelSolver::ApplyToBody(btRigidBody& body, const BodyState& s, float dt) {
    // The step integrates these with gravity and the other forces.
    body.applyCentralForce(s.sumImpulse / dt);
    body.applyTorque(s.sumAngular / dt);
}

}  // namespace engine::detail
