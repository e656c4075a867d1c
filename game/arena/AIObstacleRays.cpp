#include "game/arena/AIObstacleRays.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

#include <array>
#include <iterator>

using namespace engine;

float AIObstacleRays::RayTerm(float edge, float h, float length) {
    return Mathf::Lerp(edge, 0.0f, length > 0.0f ? h / length : 1.0f);
}

AIObstacleRays::Result AIObstacleRays::Cast(const Transform& car, int layers, float wideLength, float tightLength) {
    struct Ray {
        Vector3 direction;  ///< in the car's own axes: forward turned about its up axis
        float edge;         ///< steering term of a hit at the origin
        bool wide;
    };
    static const Ray rays[] = {
        {Quaternion::AngleAxis(+WideRayTurn, Vector3::Up()) * Vector3::Forward(), -0.5f, true},    // wide right
        {Quaternion::AngleAxis(-WideRayTurn, Vector3::Up()) * Vector3::Forward(), +0.5f, true},    // wide left
        {Quaternion::AngleAxis(+TightRayTurn, Vector3::Up()) * Vector3::Forward(), -1.0f, false},  // tight right
        {Quaternion::AngleAxis(-TightRayTurn, Vector3::Up()) * Vector3::Forward(), +1.0f, false},  // tight left
    };
    constexpr size_t kRays = std::size(rays);
    std::array<FanRay, kRays> fan;
    for (size_t i = 0; i < kRays; ++i) {
        fan[i].direction = car.TransformDirection(rays[i].direction);
        fan[i].maxDistance = rays[i].wide ? wideLength : tightLength;
    }
    Physics::RaycastFan(car.position(), fan, layers);  // the four rays in one query
    Result out;
    float sum = 0.0f;
    for (size_t i = 0; i < kRays; ++i) {
        if (!fan[i].hit) continue;
        out.hit = true;
        sum += RayTerm(rays[i].edge, fan[i].result.distance, fan[i].maxDistance);
    }
    out.steer = out.hit ? sum : 0.0f;
    return out;
}
