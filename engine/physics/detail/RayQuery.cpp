// PhysicsWorld: raycasts (Physics::Raycast, wheels) and the shape sweeps of continuous bodies.

#include "engine/physics/detail/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace engine::detail {

namespace {

constexpr float kLongestRay = 100000.0f;  // metres; "infinite" rays stop here

/// Decides whether a ray may report a collision object (or one child of a body's compound).
struct RayRules {
    const RayFilter& filter;
    /// Asked before any shape is tested: an object none of whose colliders is on a layer the
    /// ray sees is passed over at once (a car's four boxes for an obstacle ray that only sees
    /// walls), which Hit would refuse one by one after the shape tests.
    bool Object(const btCollisionObject* o) const {
        if (o == filter.ignore) return false;
        if (BodyRecord* b = AsBody(o)) {
            if (b->dead) return false;
            if (filter.layerMask == ~0) return true;
            for (const ColliderRecord* c : b->solids)
                if (Sees(c)) return true;
            return false;
        }
        ColliderRecord* c = AsCollider(o);
        if (!c || c->dead) return false;
        if (c->trigger && !filter.hitTriggers) return false;
        if (filter.ignore && c->body && c->body->body.get() == filter.ignore) return false;  // own triggers
        return Sees(c);
    }
    ColliderRecord* Hit(const btCollisionObject* o, int child) const {
        ColliderRecord* c = ResolveCollider(o, child);
        return c && !c->dead && Sees(c) ? c : nullptr;
    }
    /// A live collider on a layer of the ray's mask (its own object's layer).
    bool Sees(const ColliderRecord* c) const {
        return c->collider && ((filter.layerMask >> (c->collider->sceneObject().layer() & 31)) & 1);
    }
};

// Bullet's ray test against convex shapes (an iterative convex cast) loses centimetres on
// very large boxes (a long road segment) and can miss them, so wheels would sink; it is also
// the slowest part of a ray. Boxes are tested exactly here instead: the ray is taken into the
// box's frame and clipped against its three slabs. A ray starting inside a box does not hit
// it, like every other shape.
bool RayHitsBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * from, d = inv * to - a;
    btScalar enter = 0, exit = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = btMin(exit, t1);
        if (enter > exit) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
    fraction = enter;
    normal = pose.getBasis() * n;
    return true;
}

/// The exact test for objects made only of boxes: one box (child -1) or a compound of boxes
/// (a body's colliders). Calls visit(child, fraction, normal) for every box the ray enters;
/// false when the object has another shape, which Bullet's own test handles.
template <typename Visit>
bool ExactBoxRay(const btCollisionObject* o, const btVector3& from, const btVector3& to, Visit&& visit) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape) return false;
    btScalar fraction;
    btVector3 normal;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        if (RayHitsBox(*static_cast<const btBoxShape*>(shape), o->getWorldTransform(), from, to, fraction, normal))
            visit(-1, fraction, normal);
        return true;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    const int children = compound.getNumChildShapes();
    for (int i = 0; i < children; ++i)
        if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    for (int i = 0; i < children; ++i) {
        const auto& box = *static_cast<const btBoxShape*>(compound.getChildShape(i));
        if (RayHitsBox(box, o->getWorldTransform() * compound.getChildTransform(i), from, to, fraction, normal))
            visit(i, fraction, normal);
    }
    return true;
}

int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, const RayFilter& f) : ClosestRayResultCallback(from, to), rules_{f} {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!rules_.Object(o)) return false;
        // Bullet asks from a const method; exact results are recorded as its own would be.
        auto* self = const_cast<ClosestRay*>(this);
        const bool exact = ExactBoxRay(o, m_rayFromWorld, m_rayToWorld, [&](int child, btScalar fraction, const btVector3& normal) {
            ColliderRecord* c = rules_.Hit(o, child);
            if (!c || fraction >= self->m_closestHitFraction) return;
            self->hit = c;
            self->m_closestHitFraction = fraction;
            self->m_collisionObject = o;
            self->m_hitNormalWorld = normal;
            self->m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
        });
        return !exact;  // other shapes: Bullet's test
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = rules_.Hit(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    ColliderRecord* hit = nullptr;

private:
    RayRules rules_;
};

class AllRays : public btCollisionWorld::RayResultCallback {
public:
    AllRays(const btVector3& from, const btVector3& to, const RayFilter& f) : from_(from), to_(to), rules_{f} {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!rules_.Object(o)) return false;
        auto* self = const_cast<AllRays*>(this);  // Bullet asks from a const method
        const bool exact = ExactBoxRay(o, from_, to_, [&](int child, btScalar fraction, const btVector3& normal) {
            RayResult out;
            out.collider = rules_.Hit(o, child);
            if (!out.collider) return;
            out.object = o;
            out.fraction = fraction;
            out.normal = normal;
            out.point = from_.lerp(to_, fraction);
            self->hits.push_back(out);
        });
        return !exact;  // other shapes: Bullet's test
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = rules_.Hit(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        RayResult out;
        out.collider = c;
        out.object = r.m_collisionObject;
        out.fraction = r.m_hitFraction;
        out.point = from_.lerp(to_, r.m_hitFraction);
        out.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back(out);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep looking
    }
    std::vector<RayResult> hits;

private:
    btVector3 from_, to_;
    RayRules rules_;
};

class ShapeSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ShapeSweep(const PhysicsWorld& w, const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), world_(w), self_(self), motion_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || !o->hasContactResponse()) return false;
        if (!world_.ShouldPair(self_, o)) return false;
        // Already touching: the contact solver handles it, a sweep would only stall the body.
        btBroadphasePair* pair = world_.PairCache().findPair(const_cast<btCollisionObject*>(self_)->getBroadphaseHandle(), proxy);
        if (pair && pair->m_algorithm) {
            btManifoldArray manifolds;
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                if (manifolds[i]->getNumContacts() > 0) return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion_) > -0.01f) return m_closestHitFraction;  // touching while moving away or along
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const PhysicsWorld& world_;
    const btCollisionObject* self_;
    btVector3 motion_;
};

/// The end of a query's ray from origin; false for a ray with no direction or no length.
bool RayEnd(Vector3 origin, Vector3 direction, float maxDistance, btVector3& to) {
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    to = ToBt(origin + dir * Mathf::Min(maxDistance, kLongestRay));
    return true;
}

RayFilter QueryFilter(int layerMask, QueryTriggerInteraction q, bool queriesHitTriggers) {
    RayFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return f;
}

/// The nearest hit a ClosestRay found, if any.
bool TakeHit(const ClosestRay& cb, RayResult& out) {
    if (!cb.hasHit() || !cb.hit) return false;
    out.collider = cb.hit;
    out.object = cb.m_collisionObject;
    out.point = cb.m_hitPointWorld;
    out.normal = cb.m_hitNormalWorld;
    out.fraction = cb.m_closestHitFraction;
    return true;
}

RaycastHit ToHit(const RayResult& r, const btVector3& from) {
    RaycastHit hit;
    hit.point = FromBt(r.point);
    hit.normal = FromBt(r.normal.normalized());
    hit.distance = (r.point - from).length();
    hit.collider = r.collider->collider;
    hit.rigidbody = r.collider->body ? r.collider->body->rb : nullptr;
    hit.sceneObject = hit.rigidbody ? &hit.rigidbody->sceneObject() : &hit.collider->sceneObject();
    return hit;
}

}  // namespace

bool PhysicsWorld::CastRay(const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& out) const {
    ClosestRay cb(from, to, filter);
    dynamics_->rayTest(from, to, cb);
    return TakeHit(cb, out);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q,
                           RaycastHit* hit) {
    btVector3 from = ToBt(origin), to;
    if (!RayEnd(origin, direction, maxDistance, to)) return false;
    SyncForQuery();
    RayResult r;
    if (!CastRay(from, to, QueryFilter(layerMask, q, queriesHitTriggers), r)) return false;
    if (hit) *hit = ToHit(r, from);
    return true;
}

void PhysicsWorld::RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask, QueryTriggerInteraction q) {
    SyncForQuery();
    const RayFilter f = QueryFilter(layerMask, q, queriesHitTriggers);
    const btVector3 from = ToBt(origin);

    // 1. What lies within the box round every ray: one pass over the broadphase.
    btVector3 low = from, high = from, to;
    for (FanRay& r : rays) {
        r.hit = false;
        if (!RayEnd(origin, r.direction, r.maxDistance, to)) continue;
        low.setMin(to);
        high.setMax(to);
    }
    struct Reach : btBroadphaseAabbCallback {
        std::vector<btBroadphaseProxy*>& found;
        explicit Reach(std::vector<btBroadphaseProxy*>& out) : found(out) {}
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(const_cast<btBroadphaseProxy*>(proxy));
            return true;
        }
    };
    fanReach_.clear();
    Reach reach(fanReach_);
    broadphase_.aabbTest(low, high, reach);

    // 2. Each ray as Raycast casts it, over the objects whose box it crosses (the objects
    // Bullet's own ray walk would give it, tested in the same way).
    for (FanRay& r : rays) {
        if (!RayEnd(origin, r.direction, r.maxDistance, to)) continue;
        ClosestRay cb(from, to, f);
        btVector3 unit = to - from;
        unit.normalize();
        const btVector3 inverse(unit[0] == 0 ? BT_LARGE_FLOAT : 1 / unit[0], unit[1] == 0 ? BT_LARGE_FLOAT : 1 / unit[1],
                                unit[2] == 0 ? BT_LARGE_FLOAT : 1 / unit[2]);
        unsigned int signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
        const btScalar length = unit.dot(to - from);
        const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        for (btBroadphaseProxy* proxy : fanReach_) {
            if (cb.m_closestHitFraction == btScalar(0)) break;
            const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            btScalar enter = 1;
            if (!btRayAabb2(from, inverse, signs, bounds, enter, 0, length)) continue;
            if (!cb.needsCollision(proxy)) continue;
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        }
        RayResult hit;
        if (!TakeHit(cb, hit)) continue;
        r.hit = true;
        r.result = ToHit(hit, from);
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    btVector3 from = ToBt(origin), to;
    if (!RayEnd(origin, direction, maxDistance, to)) return out;
    SyncForQuery();
    const RayFilter f = QueryFilter(layerMask, q, queriesHitTriggers);  // the callback keeps a reference
    AllRays cb(from, to, f);
    dynamics_->rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayResult& a, const RayResult& b) { return a.fraction < b.fraction; });
    for (const RayResult& r : cb.hits) out.push_back(ToHit(r, from));
    return out;
}

float PhysicsWorld::SweepFraction(btRigidBody& body, const btTransform& to) const {
    const BodyRecord* rec = AsBody(&body);
    if (!rec) return 1.0f;
    const btTransform& from = body.getWorldTransform();
    float best = 1.0f;
    for (const ColliderRecord* c : rec->solids) {
        auto* convex = dynamic_cast<const btConvexShape*>(c->shape.shape.get());
        if (!convex) continue;
        btTransform a = from * c->local, b = to * c->local;
        ShapeSweep cb(*this, &body, a.getOrigin(), b.getOrigin());
        dynamics_->convexSweepTest(convex, a, b, cb, 0.0f);
        if (cb.hasHit()) best = Mathf::Min(best, cb.m_closestHitFraction);
    }
    // Go 2 cm into the obstacle: the next step's contact solver then sees the overlap and
    // resolves the impact (a gap would not make a contact for every shape pair).
    if (best < 1.0f) {
        float length = (to.getOrigin() - from.getOrigin()).length();
        best = length > 0.0f ? Mathf::Min(1.0f, best + 0.02f / length) : 0.0f;
    }
    return best;
}

}  // namespace engine::detail
