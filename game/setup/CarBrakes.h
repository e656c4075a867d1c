#pragma once
// CarBrakes: a player car's brake torques for one physics step (N·m per wheel), from the
// driver's input: rolling drag with no pedal, the foot brake (split front / rear on the
// highway, none there below the minimum speed), the handbrake on the rear wheels.

#include "game/setup/DriverInput.h"

struct CarWheels;
struct HighwaySettings;

class CarBrakes {
public:
    struct Step {
        float brakeTorque = 0.0f;  ///< N·m per wheel at full brake
        bool changingGear = false;
        bool reversing = false;    ///< the brake pedal drives backwards: no brake
        float speed = 0.0f;        ///< speed value
    };

    /// Writes front and rear brakes. With no pedal (|motor| ≤ 0.05, no gear change) the rear
    /// wheels get brakeTorque / 25 and the front ones keep what they had.
    static void Apply(const CarWheels& wheels, const DriverInput& in, const HighwaySettings& highway, const Step& step);
};
