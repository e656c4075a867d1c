#pragma once
// VehicleGear: one gear of a car's gearbox as the templates give it — the speed value it
// starts at and its torque curve.
//
// Units: "speed value" is the body's |velocity| × 3 (shown as Km/h); torque factors are
// fractions of the car's engine torque (N·m per driven wheel).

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

struct VehicleGear {
    /// Speed value above which this gear is the right one: the gearbox shifts up into it once
    /// the car is faster, and shifts down to it when it is the highest gear below the speed.
    float gearSpeed = 0.0f;
    /// Torque fraction by speed value, linear between keys (sorted by speed), held flat
    /// beyond the first and last key. Empty: no torque.
    std::vector<TorqueCurveKey> torqueCurve;

    float Torque(float speedValue) const;

    /// A plain gearbox for a car template that gives none: gear i starts at maxSpeed × i /
    /// gears, each curve full inside its band and fading outside it.
    static std::vector<VehicleGear> DefaultGears(int gears, float maxSpeed);

    static void Reflect(engine::StructBuilder<VehicleGear>& s);
};
