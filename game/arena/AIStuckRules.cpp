#include "game/arena/AIStuckRules.h"

#include "engine/scene/Transform.h"

using namespace engine;

void AIStuckRules::Step(Transform& car, float speed, float dt, float& resetTime, bool& reversing) {
    if (speed <= StuckSpeed) resetTime += dt * 3.0f;
    reversing = resetTime >= ReverseAfter;

    const Vector3 euler = car.localEulerAngles();
    if (euler.z > 60.0f && euler.z < 300.0f && speed <= StuckSpeed) car.SetLocalEulerAngles({euler.x, euler.y, 0.0f});
}
