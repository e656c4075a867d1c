#include "game/arena/AIEdgeProbe.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/setup/Tags.h"

using namespace engine;

namespace {
constexpr float kProbeLift = 0.5f;  // metres above the pivot the ray starts (over kerbs and ramps' lips)

int FloorLayers() {
    const int ground = LayerMask::NameToLayer(LayerName::Ground);
    return 1 | (ground >= 0 ? 1 << ground : 0);  // the Default layer holds the ramps and blocks
}
}  // namespace

bool AIEdgeProbe::FloorAt(const Transform& car, float speedMs, bool backwards, float lookAhead) {
    Vector3 heading = car.forward();
    heading.y = 0.0f;
    if (heading.SqrMagnitude() < 1e-4f) return true;  // nose up or down: no heading to look along
    heading = heading.Normalized() * (backwards ? -1.0f : 1.0f);
    const Vector3 origin = car.position() + heading * (BaseReach + lookAhead * speedMs) + Vector3::Up() * kProbeLift;
    return Physics::Raycast(origin, Vector3::Down(), ProbeDepth + kProbeLift, FloorLayers(), QueryTriggerInteraction::Ignore);
}
