#pragma once
// Tyre friction of a WheelCollider along one direction (forward or sideways).
//
// The curve maps slip to a grip coefficient: it rises from (0, 0) to the extremum
// (extremumSlip, extremumValue), then moves to the asymptote (asymptoteSlip, asymptoteValue)
// and stays there. The largest friction force the tyre can give is
// coefficient × stiffness × wheel load (N). Below the extremum slip the tyre grips
// (it holds with up to extremumValue × stiffness × load); beyond it, it slides with the
// curve's value. Slips: forward = (wheel surface speed - ground speed) / max(|ground speed|,
// 1 m/s); sideways = atan2(sideways speed, max(|forward speed|, 1 m/s)) in radians.

#include "engine/core/Mathf.h"

namespace engine {

template <typename S>
class StructBuilder;

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;  ///< multiplier of the whole curve (0.25 makes a tyre slide easily)

    static void Reflect(StructBuilder<WheelFrictionCurve>& s);

    /// Curve value at a slip (its magnitude is used), without the stiffness.
    float Evaluate(float slip) const {
        float s = Mathf::Abs(slip);
        if (s <= extremumSlip)
            return extremumSlip > 0.0f ? extremumValue * Mathf::SmoothStep(0.0f, 1.0f, s / extremumSlip) : extremumValue;
        if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        return Mathf::SmoothStep(extremumValue, asymptoteValue, t);
    }
    /// Grip coefficient available at a slip: the extremum value while gripping, the curve beyond.
    float Grip(float slip) const {
        return (Mathf::Abs(slip) <= extremumSlip ? extremumValue : Evaluate(slip)) * stiffness;
    }
};

/// The suspension spring of a WheelCollider.
struct JointSpring {
    float spring = 35000.0f;       ///< N per metre of compression
    float damper = 4500.0f;        ///< N per m/s of compression speed
    float targetPosition = 0.5f;   ///< compression (fraction of the travel) at which the spring is at rest

    static void Reflect(StructBuilder<JointSpring>& s);
};

}  // namespace engine
