#pragma once
// Biquad: a second-order filter section (transposed direct form II) with the band-pass,
// low-pass and high-pass designs of the usual audio cookbook; the engine, rotor and skid
// generators run their resonators and noise shaping through it.

namespace engine {

class Biquad {
public:
    /// Band-pass with 0 dB at `hz`; q is centre frequency / bandwidth.
    void SetBandPass(float hz, float q, int rate);
    void SetLowPass(float hz, float q, int rate);
    void SetHighPass(float hz, float q, int rate);

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void Reset() { z1_ = z2_ = 0.0f; }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace engine
