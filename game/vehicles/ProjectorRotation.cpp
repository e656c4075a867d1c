/*
 * The rotation is set afresh from yaw alone, so the vehicle's pitch and roll do not tip the
 * projector.
 */
#include "game/vehicles/ProjectorRotation.h"

#include "engine/data/Reflect.h"

using namespace engine;

void ProjectorRotation::Reflect(TypeBuilder<ProjectorRotation>&) {}

OVERTAKE_REGISTER_COMPONENT(ProjectorRotation)

void ProjectorRotation::Update() {
    const float yaw = transform().root()->eulerAngles().y;
    transform().SetRotation(Quaternion::Euler(90.0f, yaw, 0.0f));
}
