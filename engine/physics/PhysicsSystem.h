#pragma once
// PhysicsSystem: the world's rigid-body simulation (Bullet inside; no Bullet type here).
//
// Each physics step (World calls FixedStep after every component's FixedUpdate):
//   1. code changes are handed to the simulation: new or removed bodies and colliders,
//      changed settings, transforms moved by code (teleports), kinematic moves;
//   2. wheel colliders cast their rays and apply suspension and tyre forces;
//   3. Bullet steps once by the fixed step (gravity -9.81 y unless changed);
//   4. each moving body's pose is written to its transform;
//   5. contacts found in the step are delivered: trigger enters and collision begins, then
//      trigger stays, then trigger exits (see detail/ContactTracker.h for the rules).
// Trigger callbacks happen between a trigger and any collider (or trigger) when at least
// one of the two is on a body (kinematic counts); collisions need a dynamic body.
// Each callback goes to the components of the collider's object and, when different, of
// its body's object. A collider destroyed or disabled during delivery gets no further
// callbacks for that step, and leaving contacts are not reported for it.
// UpdateInput (before Update) writes interpolated poses for bodies that ask for them.

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

#include <memory>

namespace engine {

class RigidBody;
class Collider;
class WheelCollider;

namespace detail {
class PhysicsWorld;
}

class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The physics of a world (nullptr when it has none).
    static PhysicsSystem* Of(const World* world);

    void OnAttach(World& world) override;
    void FixedStep(float dt) override;
    void UpdateInput() override;

    /// Steps taken so far.
    long long stepCount() const;
    /// Collider pairs touching, or overlapping in a trigger, after the last step (a measure of
    /// how crowded the scene is).
    int touchingPairCount() const;
    detail::PhysicsWorld& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorld> impl_;
};

}  // namespace engine
