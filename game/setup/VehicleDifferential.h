#pragma once
// VehicleDifferential: the torque share of the two wheels of a car's driven axle, from how
// fast each turns (the faster wheel gets less); run-time state, updated each physics step.

namespace engine {
class WheelCollider;
}

class VehicleDifferential {
public:
    float leftRatio = 1.0f;   ///< share of the left driven wheels, 0..1
    float rightRatio = 1.0f;  ///< share of the right driven wheels, 0..1

    /// The shares from the axle's wheels; both 1 when it is off or a wheel is missing.
    void Update(bool enabled, const engine::WheelCollider* left, const engine::WheelCollider* right);

    /// Shares from the absolute rpm r (right) and l (left): difference = clamp(r - l, -50, 50);
    /// right = clamp((difference + r + l + 5) / (r + l), 0, 1); left = clamp((r + l + 5 -
    /// difference) / (r + l), 0, 1). Both 1 while the axle stands still.
    static void Ratios(float rightRpm, float leftRpm, float& rightRatio, float& leftRatio);
};
