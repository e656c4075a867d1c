#include "game/arena/AICarRadar.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arena/AIObstacleRays.h"

#include <cmath>

using namespace engine;

AICarRadar::Result AICarRadar::Scan(const Transform& car, Vector3 velocity, const std::vector<Ref<RigidBody>>& cars,
                                    const Transform* target, float range) {
    Result out;
    float nearest = range, nearestPusher = PushedReach;
    const float tanSee = std::tan(SeeAngle * Mathf::Deg2Rad);
    for (const Ref<RigidBody>& body : cars) {
        if (!body || !body->sceneObject().activeInHierarchy()) continue;
        // Against this car and closing on it (or holding a push): it is pushing this car.
        Vector3 between = car.position() - body->transform().position();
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
