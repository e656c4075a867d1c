#include "game/run/CarReset.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "game/setup/HighwayLanes.h"
#include "game/setup/Tags.h"

using namespace engine;

void CarReset::PutBack(SceneObject& car, const Transform& resetPoint, bool highway) {
    if (highway) {
        OntoTheRoad(car, resetPoint);
        return;
    }
    // Only the placement: the body keeps its velocity (the physics step picks the teleport up).
    car.transform().SetPositionAndRotation(resetPoint.position(), resetPoint.rotation());
}

void CarReset::OntoTheRoad(SceneObject& car, const Transform& resetPoint) {
    const Vector3 at = car.transform().position();
    float x = resetPoint.position().x;
    if (const HighwayLanes* lanes = HighwayLanes::Find(*car.world())) lanes->NearestLaneX(at.x, x);

    // The road surface under that lane at the car's distance; without one (a gap in the road)
    // the reset point's height, which the spawner put on the road.
    float y = resetPoint.position().y;
    RaycastHit hit;
    const int ground = LayerMask::GetMask({LayerName::Ground});
    if (Physics::Raycast({x, resetPoint.position().y + ProbeHeight, at.z}, Vector3::Down(), hit, 2.0f * ProbeHeight,
                         ground, QueryTriggerInteraction::Ignore))
        y = hit.point.y + RoadClearance;

    car.transform().SetPositionAndRotation({x, y, at.z}, Quaternion::Identity());
    if (RigidBody* body = car.GetComponent<RigidBody>()) {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
    }
}
