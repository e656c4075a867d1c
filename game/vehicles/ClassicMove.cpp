/*
 * Start turns the configured direction and turn into velocities, and Update applies them scaled by
 * frame time, so the drift does not depend on the frame rate.
 */
#include "game/vehicles/ClassicMove.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

using namespace engine;

void ClassicMove::Reflect(TypeBuilder<ClassicMove>& t) {
    t.Field("moveDirection", &ClassicMove::moveDirection)
        .Field("minMoveSpeed", &ClassicMove::minMoveSpeed)
        .Field("maxMoveSpeed", &ClassicMove::maxMoveSpeed)
        .Field("useRotate", &ClassicMove::useRotate)
        .Field("rotateAngle", &ClassicMove::rotateAngle)
        .Field("minRotateSpeed", &ClassicMove::minRotateSpeed)
        .Field("maxRotateSpeed", &ClassicMove::maxRotateSpeed);
}

OVERTAKE_REGISTER_COMPONENT(ClassicMove)

void ClassicMove::Start() {
    // The setting itself is overwritten, so a second run would scale it again. One draw scales all
    // three components and keeps the direction: (0, 0, 1) with a draw of 3 becomes (0, 0, 3).
    moveDirection = moveDirection * Random::Range(minMoveSpeed, maxMoveSpeed);
    rotateAngle = rotateAngle * Random::Range(minRotateSpeed, maxRotateSpeed);
}

void ClassicMove::Update() {
    const float dt = Time::deltaTime();
    transform().Translate(moveDirection * dt, Space::Self);
    if (useRotate) transform().Rotate(rotateAngle * dt, Space::Self);
}
