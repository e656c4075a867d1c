#pragma once
// PhysicsWorld: the Bullet world behind a PhysicsSystem and the records of what is in it
// (private to engine/physics). Index:
//   PhysicsWorld.cpp   construction, registration, structure (which collider is on which body)
//   BodySync.cpp       settings, shapes and poses handed to Bullet; poses written back
//   ContactTracker.cpp manifold scan after each step, trigger/collision events, delivery
//   RayQuery.cpp       raycasts and the filters shared with wheels and sweeps
//   WheelSolver.cpp    raycast suspension and tyre friction

#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/WheelSolver.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

namespace engine {
class World;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld;

/// Bullet's world with two hooks: the velocities after force integration are kept for the
/// contacts' relative velocity, and fast bodies' shapes are swept before they move.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(PhysicsWorld& owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    PhysicsWorld& owner_;
};

/// A part's pose relative to its body's object (unscaled metres along its axes), and with
/// `scale` its world scale. Composed from the local placements in between, so it stays
/// exactly the same while the body moves and wherever it is: a pose derived from world
/// placements changes in the last bits as the body moves (far from the origin, by
/// millimetres), and reading it makes the part's world placement current, which the next
/// move of the body has to mark stale again.
void RelativePose(const Transform& t, const Transform& body, Vector3& position, Quaternion& rotation, Vector3* scale = nullptr);

/// Ray (and wheel ray) options.
struct RayFilter {
    int layerMask = ~0;
    bool hitTriggers = false;
    const btCollisionObject* ignore = nullptr;  ///< a body's own compound (wheels)
};

struct RayResult {
    ColliderRecord* collider = nullptr;
    const btCollisionObject* object = nullptr;
    btVector3 point, normal;
    float fraction = 1.0f;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Registration (components' OnEnable / OnDisable).
    void Add(RigidBody& rb);
    void Remove(RigidBody& rb);
    void Add(Collider& c);
    void Remove(Collider& c);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);

    /// One physics step: sync, wheels, Bullet, write-back, contacts delivered.
    void Step(float dt);
    /// Structure and code moves handed to Bullet (before queries and steps).
    void Sync();
    /// Sync for a query: skipped while nothing moved and nothing was added or removed since
    /// the last sync. Within one physics step (its FixedUpdate calls, before Step) only the
    /// first query syncs; a later one syncs only for a collider added, removed, enabled or
    /// disabled, so what code moves after the step's first query reaches Bullet with the step.
    void SyncForQuery();
    void WriteInterpolatedPoses(float alpha);

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q);
    void RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask, QueryTriggerInteraction q);
    /// Nearest hit between two points for the engine's own rays (wheels).
    bool CastRay(const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& out) const;
    /// The objects whose broadphase bounds touch the box [lo, hi], in the order a ray test
    /// walks the broadphase: one tree walk for several short rays inside the box.
    void GatherRayCandidates(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) const;
    /// CastRay for a ray inside the box the candidates were gathered for: the same hit,
    /// without walking the broadphase again.
    bool CastRayAmong(const std::vector<const btCollisionObject*>& candidates, const btVector3& from, const btVector3& to,
                      const RayFilter& filter, RayResult& out) const;

    // Settings.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (collide_[a & 31] >> (b & 31)) & 1u; }
    int CollidingLayers(int layer) const { return static_cast<int>(collide_[layer & 31]); }
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = false;

    /// Whether Bullet should pair two objects (layers, statics, same body).
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    /// Fraction of this step's motion a continuous body may make before its shapes hit.
    float SweepFraction(btRigidBody& body, const btTransform& to) const;
    void OnVelocitiesIntegrated();

    World& world() const { return world_; }
    btOverlappingPairCache& PairCache() const { return *broadphase_.getOverlappingPairCache(); }
    DynamicsWorld& dynamics() { return *dynamics_; }
    const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return bodies_; }
    long long steps() const { return steps_; }
    int touchingPairs() const { return contacts_.TouchingPairs(); }
    float stepLength() const { return stepLength_; }
    BodyRecord* RecordOf(RigidBody& rb);

private:
    friend class ContactTracker;

    // PhysicsWorld.cpp
    void SyncStructure();
    BodyRecord* FindBodyFor(const Component& c) const;
    void Attach(ColliderRecord& c, BodyRecord* body, bool trigger);
    void Detach(ColliderRecord& c);
    void RefilterAll();
    // BodySync.cpp
    void SyncBodySettings(BodyRecord& b, float dt);
    void RebuildBody(BodyRecord& b);
    void SyncBodyPose(BodyRecord& b);
    void SyncOwnObject(ColliderRecord& c);
    bool BuildShape(ColliderRecord& c);
    ShapeKey MakeKey(const ColliderRecord& c) const;
    /// The settings' part of a key (shape sizes, trigger flag, center, mass centre, mesh).
    void FillSettingsKey(const ColliderRecord& c, ShapeKey& k) const;
    /// MakeKey, reusing the last key's scale and pose parts while neither the collider's nor
    /// its body's transform moved (a parked or static collider costs a few field reads).
    ShapeKey CurrentKey(ColliderRecord& c) const;
    /// Whether the collider's shape is built and CurrentKey(c) still equals its key. While
    /// the last key's scale and pose parts hold and equal the built key's, only the settings
    /// are compared, in place: a parked car's or a moving body's colliders cost a few reads.
    bool BuiltShapeHolds(ColliderRecord& c) const;
    void AddToWorld(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    void WriteBack();
    /// Gives the body's transform an object pose from Bullet, skipping what it already holds.
    void WritePose(BodyRecord& b, Vector3 position, Quaternion rotation);

    World& world_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    mutable btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<DynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<WheelCollider*> wheels_;
    bool structureDirty_ = false;
    bool refilter_ = false;
    uint64_t syncedTransforms_ = 0;  ///< Transform::LatestVersion() at the end of the last sync
    long long querySyncedStep_ = -1;  ///< World::physicsStepCount() of the step whose query synced
    long long steppedAt_ = -1;        ///< World::physicsStepCount() when Step last ran
    uint32_t nextColliderId_ = 1;
    std::array<uint32_t, 32> collide_{};
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    long long steps_ = 0;
    float stepLength_ = 0.02f;

    ContactTracker contacts_;
    WheelScratch wheelScratch_;  ///< the wheel solver's buffers, reused by every body and step
    std::vector<const btCollisionObject*> fanCandidates_;  ///< RaycastFan's: what lies within reach of the fan
};

}  // namespace engine::detail
