/*
 * Renders a mono block sample by sample: each blade pass restarts a decaying 62 Hz sine and a
 * decaying band of noise, while a whine and low-passed noise run on between passes. Generate
 * retunes the filters if the rate has changed, takes the parameter targets once, then glides rpm
 * and load at every sample. Phases and envelopes live in members, so sound carries over from one
 * block to the next.
 */
#include "engine/audio/RotorSoundGenerator.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kThumpHz = 62.0f;
}  // namespace

RotorSoundGenerator::RotorSoundGenerator(RotorVoicing voicing) : voicing_(voicing), noise_(voicing.seed * 2246822519u) {}

void RotorSoundGenerator::Tune(int rate) {
    if (rate == rate_) return;
    rate_ = rate;
    slapBand_.SetBandPass(900.0f, 0.9f, rate);
    wash_.SetLowPass(380.0f, 0.7f, rate);
    // Per-sample factor that lets the thump fall to 1/e in 35 ms: at 48000 Hz it is exp(-1/1680),
    // about 0.9994.
    thumpDecay_ = std::exp(-1.0f / (0.035f * static_cast<float>(rate)));
    slapDecay_ = std::exp(-1.0f / (0.012f * static_cast<float>(rate)));
}

void RotorSoundGenerator::Generate(float* out, int frames, int rate) {
    Tune(rate);
    rpm_.BeginBlock(rate);
    load_.BeginBlock(rate);
    const double perSample = 1.0 / static_cast<double>(rate);
    const float thumpStep = kTwoPi * kThumpHz / static_cast<float>(rate);
    for (int i = 0; i < frames; ++i) {
        const float rpm = rpm_.Next();
        const float load = load_.Next();
        const float spin = rpm / voicing_.ratedRpm;  // 1 at the rated speed
        passPhase_ += BladePassHz(voicing_.blades, rpm) * perSample;
        if (passPhase_ >= 1.0) {
            passPhase_ -= std::floor(passPhase_);
            envelope_ = 1.0f;
            slapEnv_ = 1.0f;
            thumpPhase_ = 0.0f;
        }
        const float n = noise_.Next();
        // Loudness stops growing at the rated speed though pitch still climbs; at zero rpm
        // everything is multiplied by 0.
        const float level = spin > 1.0f ? 1.0f : spin;
        const float thump = std::sin(thumpPhase_) * envelope_ * voicing_.thumpGain;
        const float slap = slapBand_.Process(n) * slapEnv_ * voicing_.slapGain * (0.5f + 1.5f * load) * 3.0f;
        whinePhase_ += voicing_.whineHz * spin * perSample;
        whinePhase_ -= std::floor(whinePhase_);
        const float w = kTwoPi * static_cast<float>(whinePhase_);
        const float whine = (std::sin(w) + 0.35f * std::sin(1.5f * w + 0.3f * std::sin(w))) * voicing_.whineGain * level;
        const float wash = wash_.Process(n) * voicing_.washGain * 3.0f * level;
        out[i] = std::tanh(level * (thump + slap) + whine + wash);
        thumpPhase_ += thumpStep;
        // Takes off 159 whole turns, so the sine does not jump; reached only after some 2.6 s
        // without a pass.
        if (thumpPhase_ > 1000.0f) thumpPhase_ -= 159.0f * kTwoPi;
        envelope_ *= thumpDecay_;
        slapEnv_ *= slapDecay_;
    }
}

void RotorSoundGenerator::Skip(double frames, int rate) {
    rpm_.Settle();
    load_.Settle();
    passPhase_ += BladePassHz(voicing_.blades, rpm_.value()) * frames / static_cast<double>(rate > 0 ? rate : 1);
    passPhase_ -= std::floor(passPhase_);
}

}  // namespace engine
