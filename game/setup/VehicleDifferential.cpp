/*
 * Compares the two wheels of the driven axle and stores the torque shares that the drive step
 * later hands to each side.
 */
#include "game/setup/VehicleDifferential.h"

#include "engine/core/Mathf.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;

void VehicleDifferential::Update(bool enabled, const WheelCollider* left, const WheelCollider* right) {
    if (!enabled || !left || !right) {
        leftRatio = rightRatio = 1.0f;
        return;
    }
    Ratios(right->rpm(), left->rpm(), rightRatio, leftRatio);
}

void VehicleDifferential::Ratios(float rightRpm, float leftRpm, float& rightRatio, float& leftRatio) {
    float r = Mathf::Abs(rightRpm);
    float l = Mathf::Abs(leftRpm);
    float sum = r + l;
    if (sum <= 1e-4f) {
        rightRatio = leftRatio = 1.0f;
        return;
    }
    // Right 300 and left 200 rpm: the difference is limited to 50, so right is 555/500, cut to 1,
    // and left 455/500 = 0.91.
    float difference = Mathf::Clamp(r - l, -50.0f, 50.0f);
    rightRatio = Mathf::Clamp((difference + sum + 5.0f) / sum, 0.0f, 1.0f);
    leftRatio = Mathf::Clamp((sum + 5.0f - difference) / sum, 0.0f, 1.0f);
}
