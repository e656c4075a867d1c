#pragma once
// VehicleDrivetrain: the arithmetic of a player car's machinery, kept apart from the
// component so each rule reads (and is tested) on its own: gears with their torque curves,
// engine rpm, the differential, the centre angle of highway steering.
//
// Units: "speed value" is the body's |velocity| × 3 (shown as Km/h); rpm are revolutions per
// minute; torque factors are fractions of the car's engine torque (N·m per driven wheel).

#include <vector>

namespace engine {
template <typename S>
class StructBuilder;
}

/// One point of a gear's torque curve: at this speed value the gear gives this fraction of
/// the engine torque.
struct TorqueCurveKey {
    float speed = 0.0f;   ///< speed value
    float torque = 0.0f;  ///< fraction of the engine torque, usually 0..1

    static void Reflect(engine::StructBuilder<TorqueCurveKey>& s);
};

/// A torque curve's value at a speed value: linear between keys (sorted by speed), held flat
/// beyond the first and last key; 0 for no keys.
float EvaluateTorqueCurve(const std::vector<TorqueCurveKey>& keys, float speedValue);

/// One gear of the gearbox.
struct VehicleGear {
    /// Speed value above which this gear is the right one: the gearbox shifts up into it once
    /// the car is faster, and shifts down to it when it is the highest gear below the speed.
    float gearSpeed = 0.0f;
    /// Torque fraction by speed value, linear between keys (sorted by speed), held flat
    /// beyond the first and last key. Empty: no torque.
    std::vector<TorqueCurveKey> torqueCurve;

    float Torque(float speedValue) const;

    static void Reflect(engine::StructBuilder<VehicleGear>& s);
};

class VehicleDrivetrain {
public:
    /// The car's yaw (degrees, 0..360) as a signed angle: (0, 180) unchanged, [180, 360)
    /// minus 360, 0 gives 0.
    static float CenterAngle(float yaw);

    /// Torque share of the two wheels of the driven axle from their absolute rpm r (right)
    /// and l (left): difference = clamp(r - l, -50, 50); right = clamp((difference + r + l + 5)
    /// / (r + l), 0, 1); left = clamp((r + l + 5 - difference) / (r + l), 0, 1). Both 1 while
    /// the axle stands still.
    static void DifferentialRatios(float rightRpm, float leftRpm, float& rightRatio, float& leftRatio);

    /// Engine rpm from the front wheels: clamp((minRpm + shiftRate × |frontLeft + frontRight|)
    /// / (gear + 1), minRpm, maxRpm).
    static float EngineRpm(float frontLeftRpm, float frontRightRpm, int gear, float minRpm, float maxRpm,
                           float shiftRate);

    /// Engine sound pitch the sound eases toward: lerp(1, 2, (rpm - minRpm / 1.25) / (minRpm + maxRpm)).
    static float EnginePitch(float engineRpm, float minRpm, float maxRpm);

    /// A plain gearbox for a car template that gives none: gear i starts at maxSpeed × i /
    /// gears, each curve full inside its band and fading outside it.
    static std::vector<VehicleGear> DefaultGears(int gears, float maxSpeed);

    /// Gear to shift down to: the highest gear below `currentGear` whose gear speed is below
    /// the speed value (gear 0 when none is); -1 when currentGear is already 0.
    static int DownshiftTarget(const std::vector<VehicleGear>& gears, int currentGear, float speedValue);
};
