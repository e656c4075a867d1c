// PhysicsWorld: construction, registration, structure (which collider is on which body),
// the sync before steps and queries, and the step.

#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine::detail {

// [SECTION] Bullet hooks

namespace {

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& owner) : owner_(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return owner_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld& owner_;
};

struct PairInfo {
    const BodyRecord* body = nullptr;  ///< the body the object is (or follows)
    bool dynamic = false;
    bool moving = false;  ///< on a body, dynamic or kinematic
    bool trigger = false;
    bool dead = false;
    int layer = 0;
};

PairInfo Info(const btCollisionObject* o) {
    PairInfo info;
    if (const BodyRecord* b = AsBody(o)) {
        info.body = b;
        info.dynamic = !b->kinematic;
        info.moving = true;
        info.dead = b->dead;
        info.layer = b->layer;
    } else if (const ColliderRecord* c = AsCollider(o)) {
        info.body = c->body;
        info.moving = c->body != nullptr;
        info.trigger = c->trigger;
        info.dead = c->dead;
        info.layer = c->layer;
    } else {
        info.dead = true;
    }
    return info;
}

}  // namespace

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
    owner_.OnVelocitiesIntegrated();
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Bullet's own continuous detection sweeps a sphere from the centre of mass, which lets a
    // long car body reach through a thin wall; continuous bodies sweep their real shapes here.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        const BodyRecord* rec = AsBody(body);
        if (rec) {
            btVector3 w = body->getAngularVelocity();
            float cap = rec->maxAngularVelocity;
            if (cap >= 0.0f && w.length2() > cap * cap) body->setAngularVelocity(w * (cap / w.length()));
        }
        btTransform predicted;
        body->predictIntegratedTransform(timeStep, predicted);
        if (rec && rec->continuous) {
            btVector3 motion = predicted.getOrigin() - body->getWorldTransform().getOrigin();
            if (motion.length() > rec->ccdThreshold) {
                float f = owner_.rays().SweepFraction(*body, predicted);
                if (f < 1.0f) body->predictIntegratedTransform(timeStep * f, predicted);
            }
        }
        body->proceedToTransform(predicted);
    }
}

void PhysicsWorld::OnVelocitiesIntegrated() {
    for (auto& b : bodies_)
        if (b->inWorld && b->body) b->impactVelocity = b->body->getLinearVelocity();
}

// [SECTION] construction

namespace {

// Bullet's default pools hold 4,096 contact manifolds and 4,096 pair algorithms (about 4 MB,
// resident from the first step). A scene keeps far fewer pairs close at a time; a pool that
// runs out falls back to the heap for the extra ones, so this is a size, not a limit.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

/// The pair filter, set on the broadphase's pair cache before the world is made on it.
std::unique_ptr<btOverlapFilterCallback> MakeFilter(const PhysicsWorld& owner, btDbvtBroadphase& broadphase) {
    auto filter = std::make_unique<PairFilter>(owner);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    return filter;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      config_(PoolSizes()),
      dispatcher_(&config_),
      filter_(MakeFilter(*this, broadphase_)),
      dynamics_(std::make_unique<DynamicsWorld>(*this, &dispatcher_, &broadphase_, &solver_, &config_)),
      sync_(*dynamics_, shapes_),
      rays_(*dynamics_, broadphase_, *filter_) {
    collide_.fill(0xFFFFFFFFu);
    dynamics_->setGravity(ToBt(gravity_));
    // Only moving objects get their bounds refreshed each step; static ones are refreshed
    // when code moves them.
    dynamics_->setForceUpdateAllAabbs(false);
    // New pairs are found once per step, in one walk of the broadphase trees over everything
    // that moved, instead of a walk of both trees for each proxy as it moves (a traffic car
    // moves three a step: its body, its trigger and its kinematic skirt). Saves about a tenth
    // of the highway's CPU, most of it at high traffic counts.
    broadphase_.m_deferedcollide = true;
    dynamics_->getSolverInfo().m_numIterations = 6;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally unregister before the world's systems go; drop what is left.
    for (auto& c : colliders_) {
        if (c->inWorld && c->object) dynamics_->removeCollisionObject(c->object.get());
        if (c->watched) Unwatch(*c);
        if (c->collider) c->collider->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        sync_.RemoveFromWorld(*b);
        if (b->rb) b->rb->record_ = nullptr;
    }
    for (WheelCollider* w : wheels_) {
        w->registered_ = false;
        w->body_ = nullptr;
    }
}

// [SECTION] registration

void PhysicsWorld::Add(RigidBody& rb) {
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->owner = this;
    rec->rb = &rb;
    rec->compound = std::make_unique<btCompoundShape>(true, 4);
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, rec->compound.get(), btVector3(1, 1, 1));
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(static_cast<int>(RecordKind::Body));
    rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rec->body->setSleepingThresholds(0.1f, 0.1f);
    rec->body->setRestitution(0.0f);
    rec->body->setFriction(0.6f);
    rec->body->setCenterOfMassTransform(rec->ComPose(rb.transform().position(), rb.transform().rotation()));
    rec->version = rb.transform().Version();
    rec->layer = rb.sceneObject().layer();
    rb.record_ = rec.get();
    // Hand over what was given while the body was not simulated.
    RigidBody::Pending& p = rb.pending_;
    rec->body->setLinearVelocity(ToBt(p.velocity));
    rec->body->setAngularVelocity(ToBt(p.angularVelocity));
    rec->body->applyCentralForce(ToBt(p.force));
    rec->body->applyTorque(ToBt(p.torque));
    RigidBody::Pending fresh;
    fresh.hasMove = p.hasMove;
    fresh.movePosition = p.movePosition;
    fresh.hasRotate = p.hasRotate;
    fresh.moveRotation = p.moveRotation;
    fresh.angularImpulse = p.angularImpulse;  // needs the inertia: applied when the shapes are built
    p = fresh;
    bodies_.push_back(std::move(rec));
    structureDirty_ = true;
}

void PhysicsWorld::Remove(RigidBody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    // Keep the motion for a later re-enable.
    rb.pending_.velocity = FromBt(rec->body->getLinearVelocity());
    rb.pending_.angularVelocity = FromBt(rec->body->getAngularVelocity());
    rb.record_ = nullptr;
    rec->rb = nullptr;
    rec->dead = true;
    structureDirty_ = true;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->owner = this;
    rec->id = nextColliderId_++;
    rec->collider = &c;
    c.record_ = rec.get();
    colliders_.push_back(std::move(rec));
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) return;
    if (rec->watched) Unwatch(*rec);  // while the transform is there
    c.record_ = nullptr;
    rec->collider = nullptr;
    rec->dead = true;
    if (rec->body) rec->body->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
    if (w.registered_) return;
    w.registered_ = true;
    wheels_.push_back(&w);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    if (!w.registered_) return;
    w.registered_ = false;
    w.body_ = nullptr;
    std::erase(wheels_, &w);
    for (auto& b : bodies_) std::erase(b->wheels, &w);
}

BodyRecord* PhysicsWorld::RecordOf(RigidBody& rb) { return rb.record_; }

// [SECTION] structure

BodyRecord* PhysicsWorld::FindBodyFor(const Component& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (auto& comp : t->sceneObject().components()) {
            auto* rb = dynamic_cast<RigidBody*>(comp.get());
            if (rb && rb->record_ && !rb->record_->dead) return rb->record_;
        }
    }
    return nullptr;
}

void PhysicsWorld::Detach(ColliderRecord& c) {
    if (c.watched) Unwatch(c);
    if (c.body) {
        BodyRecord& b = *c.body;
        std::erase(b.solids, &c);
        std::erase(b.triggers, &c);
        b.shapeDirty = true;
        c.body = nullptr;
        c.childIndex = -1;
    }
    if (c.object && c.inWorld) {
        dynamics_->removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
    c.object.reset();
}

void PhysicsWorld::Attach(ColliderRecord& c, BodyRecord* body, bool trigger) {
    c.body = body;
    c.trigger = trigger;
    c.built = false;
    if (body && !trigger) {
        body->solids.push_back(&c);
        body->shapeDirty = true;
        return;
    }
    if (body) body->triggers.push_back(&c);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c);
    c.object->setUserIndex(static_cast<int>(RecordKind::Collider));
    int flags = 0;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    c.object->setFriction(0.6f);
    // Static objects never sleep-wake; their bounds are refreshed when code moves them.
    c.object->setActivationState(ISLAND_SLEEPING);
    c.version = 0;  // placed at the next sync
    if (!body) {
        Watch(c, c.collider->transform());
        StaticMoved(c);
    }
}

void PhysicsWorld::Watch(ColliderRecord& c, Transform& t) {
    // Only the physics world watches transforms, so a watch is always a collider record.
    c.nextWatch = static_cast<ColliderRecord*>(t.watch());
    c.watched = &t;
    t.SetWatch(&c);
}

void PhysicsWorld::Unwatch(ColliderRecord& c) {
    Transform& t = *c.watched;
    ColliderRecord* first = static_cast<ColliderRecord*>(t.watch());
    if (first == &c) {
        t.SetWatch(c.nextWatch);
    } else {
        for (ColliderRecord* p = first; p; p = p->nextWatch)
            if (p->nextWatch == &c) {
                p->nextWatch = c.nextWatch;
                break;
            }
    }
    c.watched = nullptr;
    c.nextWatch = nullptr;
}

void PhysicsWorld::StaticMoved(ColliderRecord& c) {
    if (c.moved) return;
    c.moved = true;
    movedStatics_.push_back(&c);
}

std::span<ColliderRecord* const> PhysicsWorld::OwnObjectsToVisit() {
    auto byId = [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; };
    std::erase_if(movedStatics_, [](ColliderRecord* c) {
        if (c->watched) return false;
        c->moved = false;  // now on a body (or gone): visited as such
        return true;
    });
    std::sort(movedStatics_.begin(), movedStatics_.end(), byId);
    ownVisit_.clear();
    std::merge(movedStatics_.begin(), movedStatics_.end(), bodyOwnObjects_.begin(), bodyOwnObjects_.end(),
               std::back_inserter(ownVisit_), byId);
    return ownVisit_;
}

void PhysicsWorld::SettleMovedStatics() {
    std::erase_if(movedStatics_, [](ColliderRecord* c) {
        const bool stillStatic = c->collider && c->watched;
        if (stillStatic && !c->inWorld) return false;  // its shape could not be built: tried at every sync
        c->moved = false;
        if (stillStatic) (void)c->watched->position();  // read, so the next move is told
        return true;
    });
}

void PhysicsWorld::SyncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;

    // Dead colliders leave their body or the world.
    for (auto& c : colliders_)
        if (c->dead) Detach(*c);
    std::erase_if(movedStatics_, [](const ColliderRecord* c) { return c->dead; });
    std::erase_if(colliders_, [](const std::unique_ptr<ColliderRecord>& c) { return c->dead; });

    // Dead bodies leave the world; their colliders find a new owner below.
    for (auto& b : bodies_) {
        if (!b->dead) continue;
        sync_.RemoveFromWorld(*b);
        for (auto& c : colliders_)
            if (c->body == b.get()) Detach(*c);
    }
    std::erase_if(bodies_, [](const std::unique_ptr<BodyRecord>& b) { return b->dead; });

    // Every collider on the nearest live body (or static); changes move it.
    for (auto& c : colliders_) {
        if (!c->collider) continue;
        BodyRecord* body = FindBodyFor(*c->collider);
        bool trigger = c->collider->isTrigger;
        bool placed = c->body != nullptr || c->object != nullptr;
        if (placed && body == c->body && trigger == c->trigger) continue;
        Detach(*c);
        Attach(*c, body, trigger);
    }

    bodyOwnObjects_.clear();
    for (auto& c : colliders_)
        if (c->collider && c->object && c->body) bodyOwnObjects_.push_back(c.get());

    // Wheels on their bodies.
    for (auto& b : bodies_) b->wheels.clear();
    for (WheelCollider* w : wheels_) {
        w->body_ = FindBodyFor(*w);
        if (w->body_) w->body_->wheels.push_back(w);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics::IgnoreLayerCollision: layers must be 0..31, got ", a, " and ", b);
        return;
    }
    uint32_t before = collide_[a];
    if (ignore) {
        collide_[a] &= ~(1u << b);
        collide_[b] &= ~(1u << a);
    } else {
        collide_[a] |= 1u << b;
        collide_[b] |= 1u << a;
    }
    if (collide_[a] != before) refilter_ = true;
}

void PhysicsWorld::RefilterAll() {
    // Re-adding every proxy makes Bullet ask the pair filter again.
    for (auto& b : bodies_)
        if (b->inWorld) dynamics_->refreshBroadphaseProxy(b->body.get());
    for (auto& c : colliders_)
        if (c->inWorld && c->object) dynamics_->refreshBroadphaseProxy(c->object.get());
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    for (auto& b : bodies_) b->gravity = btVector3(1e30f, 0, 0);  // re-applied at the next sync
}

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    PairInfo ia = Info(a), ib = Info(b);
    if (ia.dead || ib.dead) return false;
    if (ia.body && ia.body == ib.body) return false;  // a body's own parts
    bool anyTrigger = ia.trigger || ib.trigger;
    if (!ia.dynamic && !ib.dynamic && !(anyTrigger && (ia.moving || ib.moving))) return false;
    return LayersCollide(ia.layer, ib.layer);
}

// [SECTION] sync

void PhysicsWorld::Sync(bool settings) {
    // A step re-reads the colliders' settings and layers only after one was written (or
    // colliders came or went); otherwise, like a query, it looks at what moved.
    const uint64_t colliderSettings = ColliderSettings::Revision(), layers = SceneObject::LayerRevision();
    const bool readColliders =
        settings && (structureDirty_ || colliderSettings != colliderSettingsRead_ || layers != layersRead_);
    SyncStructure();
    if (sync_.MarkShapeChanges(colliders_, readColliders)) structureDirty_ = true;
    SyncStructure();
    sync_.SyncBodies(bodies_, stepLength_, gravity_, settings);
    using Own = BodySync::OwnObjects;
    if (readColliders) sync_.SyncOwnObjects(colliders_, Own::All);
    else sync_.SyncOwnObjects(OwnObjectsToVisit(), settings ? Own::MovedAndAsleep : Own::Moved);
    SettleMovedStatics();
    if (readColliders) {
        colliderSettingsRead_ = colliderSettings;
        layersRead_ = layers;
    }
    if (refilter_) {
        refilter_ = false;
        RefilterAll();
    }
    syncedTransforms_ = Transform::LatestVersion();
}

void PhysicsWorld::SyncForQuery() {
    // The queries of one step share what its first query found; later moves go to Bullet
    // with the step.
    const long long count = world_.physicsStepCount();
    const long long step = world_.time().inFixedStep && steppedAt_ != count ? count : -1;
    if (!structureDirty_ && !refilter_) {
        if (step >= 0 && querySyncedStep_ == step) return;
        if (Transform::LatestVersion() == syncedTransforms_) {
            querySyncedStep_ = step;
            return;
        }
    }
    Sync(false);
    querySyncedStep_ = step;
}

void PhysicsWorld::WriteInterpolatedPoses(float alpha) { sync_.WriteInterpolatedPoses(bodies_, alpha, stepLength_); }

// [SECTION] queries (synced first; an empty ray asks nothing)

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q,
                           RaycastHit* hit) {
    btVector3 to;
    if (!RayQuery::RayEnd(origin, direction, maxDistance, to)) return false;
    SyncForQuery();
    return rays_.Raycast(ToBt(origin), to, RayQuery::QueryFilter(layerMask, q, queriesHitTriggers), hit);
}

void PhysicsWorld::RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask, QueryTriggerInteraction q) {
    SyncForQuery();
    rays_.RaycastFan(origin, rays, RayQuery::QueryFilter(layerMask, q, queriesHitTriggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) {
    btVector3 to;
    if (!RayQuery::RayEnd(origin, direction, maxDistance, to)) return {};
    SyncForQuery();
    return rays_.RaycastAll(ToBt(origin), to, RayQuery::QueryFilter(layerMask, q, queriesHitTriggers));
}

// [SECTION] the step

void PhysicsWorld::Step(float dt) {
    stepLength_ = dt;
    steppedAt_ = world_.physicsStepCount();  // queries from here on (contact callbacks) sync as outside a step
    Sync();
    // One pass over the bodies before Bullet's step: the solver's passes, the wheels (forces
    // only: no pose changes), the poses interpolation starts from.
    int iterations = 1;
    for (auto& b : bodies_) {
        if (b->rb) iterations = std::max(iterations, b->rb->solverIterations);
        if (!b->wheels.empty()) WheelSolver::Solve(*this, *b, dt, wheelScratch_);
        if (!b->inWorld) continue;
        b->previous = b->body->getCenterOfMassTransform();
        b->hasPrevious = true;
    }
    dynamics_->getSolverInfo().m_numIterations = iterations;
    dynamics_->stepSimulation(dt, 0, dt);
    ++steps_;
    sync_.WriteBack(bodies_);
    contacts_.Scan(*this);
    contacts_.Deliver();
}

}  // namespace engine::detail
