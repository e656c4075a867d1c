#pragma once
// WheelSolver: the raycast suspension and tyre model of WheelCollider (private to
// engine/physics). Runs for each awake body with wheels before Bullet's step, in stages:
//   1. PredictBody: the body's velocity with this step's forces and gravity;
//   2. AimSuspension for every wheel, then one broadphase walk for the box around the rays;
//      for each wheel in turn: CastSuspension (the ray finds the ground among what that walk
//      found, or the wheel spins in the air), SuspensionForce (the spring-damper load carries the body),
//      FrictionLimits (the step's brake and grip budgets; motor torque spins the wheel);
//   3. SolveFriction: brake and tyre friction solved together as velocity constraints (a few
//      Gauss-Seidel passes over the wheels), each bounded by its budget: brake torque × dt,
//      and grip × load × dt on a friction ellipse;
//   4. WriteOutputs (slips, rpm, the ground's reaction) and ApplyToBody (the summed impulses
//      go to Bullet as a force and torque for the step).
// Solving friction at the velocity level with the step's gravity included holds a braked
// car still on a slope (no creep) and keeps rolling wheels at rpm = v / (2πr) × 60.
// A sleeping body is skipped: the wheel's input setters wake it. A body that cannot turn (a
// traffic car locked to the road axis) takes the same stages without the angular terms,
// which are zeros for it: the same motion at a lower cost.

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/RayQuery.h"

#include <vector>

namespace engine {
class WheelCollider;
}

namespace engine::detail {

class PhysicsWorld;
struct BodyRecord;
struct ColliderRecord;

/// A wheel during one solve (grounded once its ray has hit).
struct WheelContact {
    WheelCollider* wheel = nullptr;
    btVector3 r;            ///< force point relative to the centre of mass
    btVector3 mountR;       ///< top of the suspension relative to the centre of mass
    btVector3 point, up, normal, fwd, side, groundVelocity;
    btRigidBody* ground = nullptr;  ///< a dynamic body under the wheel (takes the reaction)
    float radius = 0, inertia = 1, load = 0;
    float travel = 0, compression = 0;  ///< metres; compression may exceed travel (bottomed)
    float budgetF = 0, budgetS = 0, budgetBrake = 0;
    float kF = 0, kS = 0, kUp = 0;
    float lambdaF = 0, lambdaS = 0, lambdaBrake = 0, lambdaBump = 0;
    bool bottomed = false;
    ColliderRecord* hit = nullptr;
    // Where the suspension ray goes (world space), set before any wheel is cast.
    btVector3 mount, rayEnd, heading, right;
    float scaleY = 1;
};

/// Buffers the wheel solver keeps from body to body and step to step, so a step allocates
/// nothing once it has seen the most wheels on a body.
struct WheelScratch {
    std::vector<WheelContact> contacts;
    std::vector<RayCandidate> candidates;  ///< what a body's suspension rays may hit
};

class WheelSolver {
public:
    /// Solves the wheels of one body for a step of dt seconds, in the caller's buffers.
    static void Solve(PhysicsWorld& world, BodyRecord& body, float dt, WheelScratch& scratch);

private:
    struct BodyState;
    struct BodyFrame;

    static BodyState PredictBody(const btRigidBody& body, float dt);
    static void AimSuspension(const BodyFrame& frame, WheelCollider& w, WheelContact& c);
    static bool CastSuspension(const PhysicsWorld& world, const BodyFrame& frame,
                               const std::vector<RayCandidate>& candidates, float dt, WheelContact& c);
    static void SuspensionForce(WheelContact& c, BodyState& s, float dt);
    static void FrictionLimits(WheelContact& c, const BodyState& s, float dt);
    /// Still: the body cannot turn (BodyState::CannotTurn), so the angular terms are skipped.
    template <bool Still>
    static void SolveFriction(std::vector<WheelContact>& contacts, BodyState& s);
    template <bool Still>
    static void SolveContact(WheelContact& c, BodyState& s);
    /// SolveFriction<true> for a body that moves along z only.
    static void SolveFrictionAlongZ(std::vector<WheelContact>& contacts, BodyState& s);
    static void WriteOutputs(std::vector<WheelContact>& contacts, const BodyState& s, float dt);
    static void ApplyToBody(btRigidBody& body, const BodyState& s, float dt);
    static void Airborne(WheelCollider& w, float radius, float dt);
};

}  // namespace engine::detail
