/*
 * Builds a mono squeal sample by sample from one noise draw, which feeds both a 30 Hz low-pass
 * that shakes pitch and level and a band-pass heard as hiss. Filters are retuned only when the
 * rate changes, and phases persist between blocks.
 */
#include "engine/audio/SkidSoundGenerator.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318531f;
}  // namespace

SkidSoundGenerator::SkidSoundGenerator(float baseHz, uint32_t seed) : baseHz_(baseHz), noise_(seed * 3266489917u) {}

void SkidSoundGenerator::Generate(float* out, int frames, int rate) {
    if (rate != rate_) {
        rate_ = rate;
        hiss_.SetBandPass(2600.0f, 1.1f, rate);
        rough_.SetLowPass(30.0f, 0.7f, rate);
    }
    slip_.BeginBlock(rate);
    const double perSample = 1.0 / static_cast<double>(rate);
    for (int i = 0; i < frames; ++i) {
        const float slip = slip_.Next();
        const float n = noise_.Next();
        // The tread chatters: a slow random wobble of pitch and level, wider with more slip.
        const float chatter = rough_.Process(n) * 6.0f;
        wobble_ += 6.5 * perSample;
        wobble_ -= std::floor(wobble_);
        const float vibrato = 1.0f + 0.02f * std::sin(kTwoPi * static_cast<float>(wobble_)) + 0.03f * slip * chatter;
        phase_ += ToneHz(slip) * vibrato * perSample;
        // The overtones are whole multiples of this phase, so dropping full cycles leaves no jump.
        phase_ -= std::floor(phase_);
        const float p = kTwoPi * static_cast<float>(phase_);
        const float tone = std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.12f * std::sin(3.0f * p);
        // Zero slip still sounds at 0.6; silence has to come from the source's volume.
        const float level = 0.6f + 0.4f * slip;
        out[i] = std::tanh(level * (0.5f * tone * (0.8f + 0.2f * chatter) + 1.6f * hiss_.Process(n)));
    }
}

void SkidSoundGenerator::Skip(double, int) { slip_.Settle(); }

}  // namespace engine
