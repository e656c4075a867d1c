/*
 * Start gathers the wheel colliders, then Update does two separate jobs each frame: it places the
 * skid model, and it renews the brake torque even when no collider or model is set.
 */
#include "game/vehicles/ChopperSledge.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using namespace engine;

void ChopperSledge::Reflect(TypeBuilder<ChopperSledge>& t) {
    t.Field("col", &ChopperSledge::col).Field("sledge", &ChopperSledge::sledge);
}

OVERTAKE_REGISTER_COMPONENT(ChopperSledge)

void ChopperSledge::Start() {
    allColliders.clear();
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>(true)) allColliders.push_back(wheel);
}

void ChopperSledge::Update() {
    WheelCollider* wheel = col.Get();
    Transform* model = sledge.Get();
    if (wheel && model) {
        const Transform& at = wheel->transform();
        const Vector3 c = at.TransformPoint(wheel->center);
        const Vector3 u = at.up();
        const float s = transform().localScale().y;
        const int mask = Physics::DefaultRaycastLayers & ~(1 << sceneObject().layer());
        RaycastHit hit;
        // With suspension 0.2, radius 0.3 and scale 2 the ray is 1.0 long. A hit leaves the model
        // 0.6 above the ground, a miss 0.4 below the centre; both agree at the ray's end, so the
        // skid does not jump.
        if (Physics::Raycast(c, -u, hit, (wheel->suspensionDistance + wheel->radius) * s, mask))
            model->SetPosition(hit.point + u * (wheel->radius * s));
        else
            model->SetPosition(c - u * (wheel->suspensionDistance * s));
    }
    for (auto& w : allColliders)
        if (WheelCollider* c = w.Get()) c->SetBrakeTorque(kBrakeTorque);
}
