/*
 * Gathers the time a slow car spends tipped over, frame by frame, and past the limit turns it to
 * the identity rotation and lifts it.
 */
#include "game/setup/UprightReset.h"

#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float kResetSpeed = 5.0f;  // speed value
constexpr float kResetSeconds = 3.0f;
constexpr float kResetLift = 3.0f;  // metres

bool Overturned(float angle) { return angle > 60.0f && angle < 300.0f; }

}  // namespace

void UprightReset::Update(Transform& t, float speed, bool kinematic, bool highwayMode, float dt) {
    if (speed >= kResetSpeed || kinematic) return;
    const Vector3 euler = t.eulerAngles();
    auto reset = [&t] {
        t.SetRotation(Quaternion::Identity());
        t.SetPosition(t.position() + Vector3{0.0f, kResetLift, 0.0f});
    };
    // Roll and pitch add separately, so a car past 60° on both reaches 3 s after 1.5 s.
    if (Overturned(euler.z)) timer_ += dt;
    if (Overturned(euler.x)) timer_ += dt;
    if (timer_ > kResetSeconds) {
        reset();
        timer_ = 0.0f;
    }
    if (highwayMode && Overturned(euler.y)) reset();
}
