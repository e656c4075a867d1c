// RayQuery: raycasts (Physics::Raycast, wheels) and the shape sweeps of continuous bodies.

#include "engine/physics/detail/RayQuery.h"

#include "engine/scene/SceneObject.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>

namespace engine::detail {

namespace {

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
    ShapeSweep(const btOverlapFilterCallback& pairs, btOverlappingPairCache& cache, const btCollisionObject* self,
               const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), pairs_(pairs), cache_(cache), self_(self), motion_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || !o->hasContactResponse()) return false;
        btBroadphaseProxy* own = const_cast<btCollisionObject*>(self_)->getBroadphaseHandle();
        if (!pairs_.needBroadphaseCollision(own, proxy)) return false;
        // Already touching: the contact solver handles it, a sweep would only stall the body.
        btBroadphasePair* pair = cache_.findPair(own, proxy);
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
    const btOverlapFilterCallback& pairs_;
    btOverlappingPairCache& cache_;
    const btCollisionObject* self_;
    btVector3 motion_;
};

/// Collects the collision objects of the broadphase leaves a box touches, with the leaves'
/// bounds; with rules, only the objects a ray under them may report.
class CollectObjects : public btBroadphaseAabbCallback {
public:
    explicit CollectObjects(std::vector<RayCandidate>& out, const RayRules* rules = nullptr) : out_(out), rules_(rules) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (rules_ && !rules_->Object(object)) return true;
        const auto* leaf = static_cast<const btDbvtProxy*>(proxy)->leaf;
        RayCandidate& c = out_.emplace_back();
        c.object = object;
        c.bounds[0] = leaf->volume.Mins();
        c.bounds[1] = leaf->volume.Maxs();
        return true;
    }

private:
    std::vector<RayCandidate>& out_;
    const RayRules* rules_;
};

/// The broadphase's own cull of a ray, as Bullet's ray test makes it: the ray against the
/// leaf's (possibly fattened, possibly a step old) bounds.
class LeafCull {
public:
    LeafCull(const btVector3& from, const btVector3& to) : from_(from) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            inverse_[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            signs_[i] = inverse_[i] < btScalar(0);
        }
        lambdaMax_ = dir.dot(to - from);
    }
    bool Passes(const RayCandidate& c) const {
        btScalar tmin = 1;
        return btRayAabb2(from_, inverse_, signs_, c.bounds, tmin, 0, lambdaMax_);
    }

private:
    btVector3 from_, inverse_;
    unsigned int signs_[3];
    btScalar lambdaMax_;
};

}  // namespace

ShapeSweepPath::ShapeSweepPath(const btConvexShape* s, const btTransform& a, const btTransform& b) : shape(s), from(a), to(b) {
    // The bounds of the shape turning along the path, as Bullet's convex sweep works them out.
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
    btTransform rotation = btTransform::getIdentity();
    rotation.setRotation(from.getRotation());
    shape->calculateTemporalAabb(rotation, btVector3(0, 0, 0), angular, 1.0f, boundsMin, boundsMax);
}

namespace {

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

bool RayQuery::CastRay(const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& out) const {
    ClosestRay cb(from, to, filter);
    world_.rayTest(from, to, cb);
    return TakeHit(cb, out);
}

bool RayQuery::CastShortRay(const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& out) const {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    GatherRayCandidates(lo, hi, rayCandidates_);
    return CastRayAmong(rayCandidates_, from, to, filter, out);
}

void RayQuery::GatherRayCandidates(const btVector3& lo, const btVector3& hi, std::vector<RayCandidate>& out) const {
    out.clear();
    CollectObjects cb(out);
    broadphase_.aabbTest(lo, hi, cb);
}

void RayQuery::GatherRayCandidates(const btVector3& lo, const btVector3& hi, const RayFilter& filter,
                                   std::vector<RayCandidate>& out) const {
    out.clear();
    const RayRules rules{filter};
    CollectObjects cb(out, &rules);
    broadphase_.aabbTest(lo, hi, cb);
}

bool RayQuery::CastRayAmong(const std::vector<RayCandidate>& candidates, const btVector3& from,
                                const btVector3& to, const RayFilter& filter, RayResult& out) const {
    // What Bullet's ray test does for each leaf its tree walk reaches, in the same order.
    ClosestRay cb(from, to, filter);
    const LeafCull cull(from, to);
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    for (const RayCandidate& candidate : candidates) {
        if (cb.m_closestHitFraction == btScalar(0)) break;
        const btCollisionObject* o = candidate.object;
        if (!cull.Passes(candidate) || !cb.needsCollision(const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle()))) continue;
        btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                        o->getWorldTransform(), cb);
    }
    return TakeHit(cb, out);
}

void RayQuery::SweepAmong(const std::vector<RayCandidate>& candidates, const ShapeSweepPath& s,
                          btCollisionWorld::ConvexResultCallback& cb) {
    // Bullet walks the broadphase with the ray between the shape's two origins against each
    // node's bounds grown by the shape's (btSingleSweepCallback); the same cull per leaf here.
    const btVector3 from = s.from.getOrigin(), to = s.to.getOrigin();
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    const btScalar lambdaMax = dir.dot(to - from);
    for (const RayCandidate& candidate : candidates) {
        if (cb.m_closestHitFraction == btScalar(0)) break;
        const btVector3 bounds[2] = {candidate.bounds[0] - s.boundsMax, candidate.bounds[1] - s.boundsMin};
        btScalar tmin = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
        auto* o = const_cast<btCollisionObject*>(candidate.object);
        if (!cb.needsCollision(o->getBroadphaseHandle())) continue;
        btCollisionWorld::objectQuerySingle(s.shape, s.from, s.to, o, o->getCollisionShape(), o->getWorldTransform(), cb, 0.0f);
    }
}

bool RayQuery::Raycast(const btVector3& from, const btVector3& to, const RayFilter& filter, RaycastHit* hit) const {
    RayResult r;
    // A short ray walks the broadphase for its box (cheap overlap tests) and is cast among
    // what that found: the same leaves in the same order as Bullet's ray walk, whose
    // ray-against-box test at every node costs more than the whole short walk.
    const bool found = (to - from).length2() <= kShortRay * kShortRay ? CastShortRay(from, to, filter, r) : CastRay(from, to, filter, r);
    if (!found) return false;
    if (hit) *hit = ToHit(r, from);
    return true;
}

void RayQuery::RaycastFan(Vector3 origin, std::span<FanRay> rays, const RayFilter& f) {
    const btVector3 from = ToBt(origin);
    // One walk of the broadphase over the box round every ray, then each ray among what it found.
    btVector3 low = from, high = from, to;
    for (FanRay& r : rays) {
        r.hit = false;
        if (!RayEnd(origin, r.direction, r.maxDistance, to)) continue;
        low.setMin(to);
        high.setMax(to);
    }
    GatherRayCandidates(low, high, f, fanCandidates_);  // what no ray of the fan may hit is left out once
    for (FanRay& r : rays) {
        RayResult hit;
        if (!RayEnd(origin, r.direction, r.maxDistance, to) || !CastRayAmong(fanCandidates_, from, to, f, hit)) continue;
        r.hit = true;
        r.result = ToHit(hit, from);
    }
}

std::vector<RaycastHit> RayQuery::RaycastAll(const btVector3& from, const btVector3& to, const RayFilter& f) const {
    std::vector<RaycastHit> out;
    AllRays cb(from, to, f);  // keeps a reference to the filter
    world_.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayResult& a, const RayResult& b) { return a.fraction < b.fraction; });
    for (const RayResult& r : cb.hits) out.push_back(ToHit(r, from));
    return out;
}

float RayQuery::SweepFraction(btRigidBody& body, const btTransform& to) const {
    const BodyRecord* rec = AsBody(&body);
    if (!rec) return 1.0f;
    const btTransform& from = body.getWorldTransform();
    // What Bullet's convex sweep does for each collider, with one broadphase walk for the box
    // round all of them instead of a ray walk each (see SweepAmong).
    std::vector<ShapeSweepPath>& sweeps = sweeps_;
    sweeps.clear();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const ColliderRecord* c : rec->solids) {
        const btCollisionShape* shape = c->shape.shape.get();
        if (!shape || !shape->isConvex()) continue;
        ShapeSweepPath& s = sweeps.emplace_back(static_cast<const btConvexShape*>(shape), from * c->local, to * c->local);
        lo.setMin(s.from.getOrigin() + s.boundsMin);
        lo.setMin(s.to.getOrigin() + s.boundsMin);
        hi.setMax(s.from.getOrigin() + s.boundsMax);
        hi.setMax(s.to.getOrigin() + s.boundsMax);
    }
    if (sweeps.empty()) return 1.0f;
    const btVector3 slack(0.01f, 0.01f, 0.01f);  // metres: keeps sweeps grazing a leaf's bounds
    GatherRayCandidates(lo - slack, hi + slack, sweepCandidates_);
    float best = 1.0f;
    for (const ShapeSweepPath& s : sweeps) {
        ShapeSweep cb(pairs_, *broadphase_.getOverlappingPairCache(), &body, s.from.getOrigin(), s.to.getOrigin());
        SweepAmong(sweepCandidates_, s, cb);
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
