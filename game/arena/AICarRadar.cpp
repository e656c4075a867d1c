#include "game/arena/AICarRadar.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arena/AIObstacleRays.h"

#include <cmath>

using namespace engine;

namespace {
constexpr float kSlack = 1.01f;        // bounds widened by 1 % and a centimetre against rounding
constexpr float kSlackMetres = 0.01f;

/// Whether a car `between` (this car's pivot minus the other's, world metres) away can matter
/// to a scan at all: a cheap test that never drops a car that would push, be pushed by or
/// steer this one, so that a crowd's far cars cost only their distance.
struct Reach {
    Vector3 up;          ///< this car's up axis
    float pushReach;     ///< metres of a pivot-to-pivot distance that may push either way
    float sightReach;    ///< metres across this car's up axis within sight (range in world units)

    Reach(const Transform& car, float range) : up(car.up()) {
        const Vector3 s = car.lossyScale();
        const float across = Mathf::Max(Mathf::Abs(s.x), Mathf::Abs(s.z));
        const float any = Mathf::Max(across, Mathf::Abs(s.y));
        // A push in front: its local distance is within the box PushReach x PushHalfWidth x 1.5 m.
        const float box = std::sqrt(AICarRadar::PushReach * AICarRadar::PushReach +
                                    AICarRadar::PushHalfWidth * AICarRadar::PushHalfWidth + 1.5f * 1.5f);
        pushReach = Mathf::Max(AICarRadar::PushedReach, box * any) * kSlack + kSlackMetres;
        sightReach = range * across * kSlack + kSlackMetres;
    }

    bool Matters(Vector3 between) const {
        const Vector3 flat(between.x, 0.0f, between.z);
        const float flat2 = flat.SqrMagnitude();
        if (flat2 < pushReach * pushReach || between.SqrMagnitude() <= pushReach * pushReach) return true;
        // In sight needs the part across the up axis within range: that part is at least
        // |flat| cos(tilt) - |dy| sin(tilt), tilt the angle of the up axis from vertical.
        const float cosTilt = up.y;
        if (cosTilt <= 0.0f) return true;
        const float sinTilt = std::sqrt(Mathf::Max(0.0f, 1.0f - cosTilt * cosTilt));
        return std::sqrt(flat2) * cosTilt - Mathf::Abs(between.y) * sinTilt < sightReach;
    }
};
}  // namespace

AICarRadar::Result AICarRadar::Scan(const Transform& car, Vector3 velocity, const std::vector<Ref<RigidBody>>& cars,
                                    const Transform* target, float range) {
    Result out;
    float nearest = range, nearestPusher = PushedReach;
    const float tanSee = std::tan(SeeAngle * Mathf::Deg2Rad);
    const Reach reach(car, range);
    const Vector3 here = car.position();
    for (const Ref<RigidBody>& body : cars) {
        if (!body || !body->sceneObject().activeInHierarchy()) continue;
        // Against this car and closing on it (or holding a push): it is pushing this car.
        Vector3 between = here - body->transform().position();
        if (!reach.Matters(between)) continue;
        between.y = 0.0f;
        const float apart = between.Magnitude();
        const float closing = apart > 1e-3f ? Vector3::Dot(body->velocity(), between / apart) : 0.0f;
        const float fleeing = apart > 1e-3f ? Vector3::Dot(velocity, between / apart) : 0.0f;
        if (apart < nearestPusher && closing > PushedSpeed && closing >= fleeing - PushedSpeed) {
            nearestPusher = apart;
            out.pushedBy = body.Get();
        }
        const Vector3 local = car.InverseTransformPoint(body->transform().position());
        if (local.z <= 0.0f) continue;
        // A car already dropping over the edge is no longer pushed.
        if (local.z <= PushReach && std::abs(local.x) <= PushHalfWidth && std::abs(local.y) < 1.5f) out.pushing = true;
        if (&body->transform() == target || std::abs(local.x) > local.z * tanSee) continue;
        const float distance = Vector3(local.x, 0.0f, local.z).Magnitude();
        if (distance >= nearest) continue;
        nearest = distance;
        // Like a tight ray's hit: a car on the right steers left, harder the nearer it is.
        out.steer = AIObstacleRays::RayTerm(local.x >= 0.0f ? -1.0f : 1.0f, distance, range);
    }
    return out;
}
