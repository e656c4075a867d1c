#pragma once
// RayQuery: raycasts (Physics::Raycast, wheels) and the shape sweeps of continuous bodies
// (private to engine/physics).

#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"

#include <span>
#include <vector>

namespace engine::detail {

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

/// An object a few rays may hit, with its broadphase leaf's bounds as a ray test culls by.
struct RayCandidate {
    const btCollisionObject* object = nullptr;
    btVector3 bounds[2];  ///< the leaf's min and max corners
};

/// One collider's sweep along a step's motion: its shape, its two poses and the bounds (round
/// its origin) of the shape turning between them.
struct ShapeSweepPath {
    ShapeSweepPath(const btConvexShape* shape, const btTransform& from, const btTransform& to);
    const btConvexShape* shape;
    btTransform from, to;
    btVector3 boundsMin, boundsMax;
};

/// Casts rays and sweeps through the Bullet world as it was last synced; owns the fan's
/// candidate buffer, and links to the world, its broadphase and its pair filter.
class RayQuery {
public:
    RayQuery(btCollisionWorld& world, btDbvtBroadphase& broadphase, const btOverlapFilterCallback& pairs)
        : world_(world), broadphase_(broadphase), pairs_(pairs) {}

    static constexpr float kLongestRay = 100000.0f;  ///< metres; "infinite" rays stop here
    /// Metres: a query's ray up to this long is cast among the objects its box touches.
    static constexpr float kShortRay = 20.0f;

    /// The end of a query's ray from origin; false for a ray with no direction or no length.
    static bool RayEnd(Vector3 origin, Vector3 direction, float maxDistance, btVector3& to) {
        const Vector3 dir = direction.Normalized();
        if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
        to = ToBt(origin + dir * Mathf::Min(maxDistance, kLongestRay));
        return true;
    }
    /// A query's filter: triggers are hit by QueryTriggerInteraction, or by queriesHitTriggers
    /// for UseGlobal.
    static RayFilter QueryFilter(int layerMask, QueryTriggerInteraction q, bool queriesHitTriggers) {
        RayFilter f;
        f.layerMask = layerMask;
        f.hitTriggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        return f;
    }

    // Physics' queries, for rays whose end RayEnd gave.
    bool Raycast(const btVector3& from, const btVector3& to, const RayFilter& filter, RaycastHit* hit) const;
    std::vector<RaycastHit> RaycastAll(const btVector3& from, const btVector3& to, const RayFilter& filter) const;
    void RaycastFan(Vector3 origin, std::span<FanRay> rays, const RayFilter& filter);

    /// Nearest hit between two points for the engine's own rays (wheels).
    bool CastRay(const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& out) const;
    /// The objects whose broadphase bounds touch the box [lo, hi], in the order a ray test
    /// walks the broadphase, with those bounds: one tree walk for several short rays inside
    /// the box, and each ray's cull reads the list alone (no trip to the leaves).
    void GatherRayCandidates(const btVector3& lo, const btVector3& hi, std::vector<RayCandidate>& out) const;
    /// GatherRayCandidates keeping only the objects a ray under `filter` may report (its
    /// layers, triggers and ignored body): what CastRayAmong would pass over for every ray
    /// is left out once instead of once per ray, and the hits are the same.
    void GatherRayCandidates(const btVector3& lo, const btVector3& hi, const RayFilter& filter,
                             std::vector<RayCandidate>& out) const;
    /// CastRay for a ray inside the box the candidates were gathered for: the same hit,
    /// without walking the broadphase again.
    bool CastRayAmong(const std::vector<RayCandidate>& candidates, const btVector3& from, const btVector3& to,
                      const RayFilter& filter, RayResult& out) const;
    /// CastRay for a short ray: one walk for the ray's box, then CastRayAmong (the same hit).
    bool CastShortRay(const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& out) const;
    /// Bullet's convex sweep of one shape among candidates gathered for a box round its path:
    /// the same objects tested in the same order.
    static void SweepAmong(const std::vector<RayCandidate>& candidates, const ShapeSweepPath& sweep,
                           btCollisionWorld::ConvexResultCallback& cb);
    /// Fraction of this step's motion a continuous body may make before its shapes hit.
    float SweepFraction(btRigidBody& body, const btTransform& to) const;

private:
    btCollisionWorld& world_;
    btDbvtBroadphase& broadphase_;  ///< the world's: box walks for fans and wheels, pairs for sweeps
    const btOverlapFilterCallback& pairs_;  ///< whether Bullet pairs two objects (sweeps skip the rest)
    std::vector<RayCandidate> fanCandidates_;  ///< RaycastFan's: what lies within reach of the fan
    mutable std::vector<RayCandidate> rayCandidates_;  ///< CastShortRay's, reused by every short ray
    mutable std::vector<RayCandidate> sweepCandidates_;  ///< SweepFraction's: what a body's sweeps may meet
    mutable std::vector<ShapeSweepPath> sweeps_;         ///< SweepFraction's: one per convex collider
};

}  // namespace engine::detail
