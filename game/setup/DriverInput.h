#pragma once
// DriverInput: what the driver asks of a car, as read in the last frame tick (touch pedals,
// device tilt, the desktop axes and keys). The physics steps that follow turn it into wheel
// torques and steer angles: the frame tick never writes a wheel.

struct DriverInput {
    float motor = 0.0f;      ///< gas minus brake, -1..1; gas counts 0 during a gear change
    float steer = 0.0f;      ///< right minus left (clamped to -1..1), or tilt x (g) × tilt multiplier
    float boost = 1.0f;      ///< drive multiplier 1..1.5
    float handbrake = 0.0f;  ///< 0..1; used outside highway mode only
};
