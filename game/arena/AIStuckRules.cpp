/*
 * Each step either runs down a back-off or feeds the stuck timer, then checks the roll; what lasts
 * between steps lives in the caller's variables behind State.
 */
#include "game/arena/AIStuckRules.h"

#include "engine/scene/Transform.h"

using namespace engine;

namespace {
constexpr float kSideSteer = 0.1f;  // steer input past which the wanted turn has a side
}

void AIStuckRules::Step(Transform& car, float speed, float dt, float steer, bool floorBehind, State s) {
    if (s.reversing) {
        s.backOffLeft -= dt;
        if (s.backOffLeft <= 0.0f || !floorBehind) {
            s.reversing = false;
            s.resetTime = 0.0f;
        }
    } else {
        // At 3 per second, one second of crawling reaches ReverseAfter.
        if (speed <= StuckSpeed) s.resetTime += dt * 3.0f;
        if (s.resetTime >= ReverseAfter) {
            s.reversing = true;
            s.backOffLeft = BackOffSeconds;
            // Within ±0.1 the last lock flips, so a stored 0 would stay 0.
            s.backOffSteer = steer > kSideSteer ? -1.0f : steer < -kSideSteer ? 1.0f : -s.backOffSteer;
            s.resetTime = 0.0f;
        }
    }

    const Vector3 euler = car.localEulerAngles();
    // Roll 340 is a 20 degree lean and stays; 90 is zeroed.
    if (euler.z > 60.0f && euler.z < 300.0f && speed <= StuckSpeed) car.SetLocalEulerAngles({euler.x, euler.y, 0.0f});
}
