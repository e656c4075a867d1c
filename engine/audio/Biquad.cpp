/*
 * Turns a frequency, a q and a sample rate into the coefficients that Biquad::Process runs on,
 * leaving the filter's running state untouched.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Angle {
    float cosw, alpha;
};

Angle At(float hz, float q, int rate) {
    // Stays just under half the rate, where the sine and so alpha would fall to zero: 23520 Hz at
    // 48000.
    const float nyquist = 0.49f * static_cast<float>(rate);
    const float w = 2.0f * 3.14159265f * std::clamp(hz, 1.0f, nyquist) / static_cast<float>(rate);
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

// Dividing by a0 once here spares Process a division per sample.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetBandPass(float hz, float q, int rate) {
    const Angle a = At(hz, q, rate);
    Set(a.alpha, 0.0f, -a.alpha, 1.0f + a.alpha, -2.0f * a.cosw, 1.0f - a.alpha);
}

void Biquad::SetLowPass(float hz, float q, int rate) {
    const Angle a = At(hz, q, rate);
    const float b = (1.0f - a.cosw) * 0.5f;
    Set(b, 2.0f * b, b, 1.0f + a.alpha, -2.0f * a.cosw, 1.0f - a.alpha);
}

void Biquad::SetHighPass(float hz, float q, int rate) {
    const Angle a = At(hz, q, rate);
    const float b = (1.0f + a.cosw) * 0.5f;
    Set(b, -2.0f * b, b, 1.0f + a.alpha, -2.0f * a.cosw, 1.0f - a.alpha);
}

}  // namespace engine
