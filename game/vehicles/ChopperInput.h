#pragma once
// ChopperInput: what the pilot asks of the helicopter in one physics step (touch pedals, device
// tilt or the desktop axes), read first in the step; the flight model, the sounds and the
// gauges read it after.

struct ChopperInput {
    float motorInput = 0.0f;  ///< throttle: gas 0..1, the brake pulls it down to -0.5
    float rollInput = 0.0f;   ///< -1..1 on the axes; tilt x (g) × gyroTiltMultiplier, negated
    float yawInput = 0.0f;    ///< -1..1: right minus left
    float pitchInput = 0.0f;  ///< -1..1 on the axes; tilt y (g) × gyroTiltMultiplier
};
