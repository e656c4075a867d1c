/*
 * Turns the tag from its own position towards the camera, so it follows movement of either one.
 */
#include "game/arena/AINameTag.h"

#include "engine/data/Reflect.h"

using namespace engine;

void AINameTag::LateUpdate() {
    if (!cam) return;
    const Vector3 toCamera = cam->position() - transform().position();
    // A near-zero direction gives no usable rotation.
    if (toCamera.SqrMagnitude() < 1e-8f) return;
    transform().SetRotation(Quaternion::LookRotation(toCamera, Vector3::Up()));
}

void AINameTag::Reflect(TypeBuilder<AINameTag>& t) { t.Field("cam", &AINameTag::cam); }

OVERTAKE_REGISTER_COMPONENT(AINameTag)
