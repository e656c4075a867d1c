#pragma once
// PhysicsWorld: the Bullet world behind a PhysicsSystem and the records of what is in it
// (private to engine/physics). It owns the records and composes the parts that work on them:
//   BodySync           settings, shapes and poses handed to Bullet; poses written back
//   ShapeFactory       colliders turned into Bullet shapes, and their shape keys
//   RayQuery           raycasts and the filters shared with wheels and sweeps
//   ContactTracker     manifold scan after each step, trigger/collision events, delivery
//   WheelSolver        raycast suspension and tyre friction

#include "engine/physics/Physics.h"
#include "engine/physics/detail/BodySync.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/RayQuery.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/WheelSolver.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <span>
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
    /// Structure and code moves handed to Bullet (before queries and steps). `settings`
    /// false (a query's hand-over): the settings (sizes, centre, trigger flag, layer) are
    /// re-read only for colliders that moved, and of a body only what a ray sees; a step's
    /// hand-over re-reads every body's settings, and every collider's after a collider
    /// setting or an object's layer was written since the last step that did.
    void Sync(bool settings = true);
    /// Sync for a query: skipped while nothing moved and nothing was added or removed since
    /// the last sync. Within one physics step (its FixedUpdate calls, before Step) only the
    /// first query syncs; a later one syncs only for a collider added, removed, enabled or
    /// disabled, so what code moves after the step's first query reaches Bullet with the step.
    void SyncForQuery();
    void WriteInterpolatedPoses(float alpha);

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q);
    void RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask, QueryTriggerInteraction q);
    /// The engine's own rays (wheels) and sweeps, against the world as last synced.
    const RayQuery& rays() const { return rays_; }

    // Settings.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (collide_[a & 31] >> (b & 31)) & 1u; }
    int CollidingLayers(int layer) const { return static_cast<int>(collide_[layer & 31]); }
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = false;

    /// Whether Bullet should pair two objects (layers, statics, same body).
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    void OnVelocitiesIntegrated();

    /// A static collider's transform moved (ColliderRecord::TransformMoved): visit it at the next sync.
    void StaticMoved(ColliderRecord& c);

    World& world() const { return world_; }
    DynamicsWorld& dynamics() { return *dynamics_; }
    const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return bodies_; }
    long long steps() const { return steps_; }
    int touchingPairs() const { return contacts_.TouchingPairs(); }
    float stepLength() const { return stepLength_; }
    BodyRecord* RecordOf(RigidBody& rb);

private:
    void SyncStructure();
    BodyRecord* FindBodyFor(const Component& c) const;
    void Attach(ColliderRecord& c, BodyRecord* body, bool trigger);
    void Detach(ColliderRecord& c);
    void RefilterAll();
    /// A static collider watches its transform (chained behind the transform's other ones).
    void Watch(ColliderRecord& c, Transform& t);
    void Unwatch(ColliderRecord& c);
    /// The own objects a sync that looks at what moved visits: the moved statics and every
    /// trigger on a body, in the order of colliders_.
    std::span<ColliderRecord* const> OwnObjectsToVisit();
    /// After a sync: the moved statics' placements read again (so that their next move is
    /// told) and the list emptied but for those Bullet could not take (tried again).
    void SettleMovedStatics();

    World& world_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    mutable btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<DynamicsWorld> dynamics_;
    ShapeFactory shapes_;
    BodySync sync_;  ///< after dynamics_ and shapes_, which it links to
    RayQuery rays_;  ///< after dynamics_ and filter_

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<ColliderRecord*> movedStatics_;    ///< static colliders whose transform moved since the last sync
    std::vector<ColliderRecord*> bodyOwnObjects_;  ///< triggers on bodies, in the order of colliders_
    std::vector<ColliderRecord*> ownVisit_;        ///< OwnObjectsToVisit's list
    bool structureDirty_ = false;
    bool refilter_ = false;
    uint64_t syncedTransforms_ = 0;  ///< Transform::LatestVersion() at the end of the last sync
    /// ColliderSettings::Revision() and SceneObject::LayerRevision() when a step last re-read
    /// every collider's settings and layer.
    uint64_t colliderSettingsRead_ = 0, layersRead_ = 0;
    long long querySyncedStep_ = -1;  ///< World::physicsStepCount() of the step whose query synced
    long long steppedAt_ = -1;        ///< World::physicsStepCount() when Step last ran
    uint32_t nextColliderId_ = 1;
    std::array<uint32_t, 32> collide_{};
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    long long steps_ = 0;
    float stepLength_ = 0.02f;

    ContactTracker contacts_;
    WheelScratch wheelScratch_;  ///< the wheel solver's buffers, reused by every body and step
};

}  // namespace engine::detail
