#include "engine/audio/EngineSoundGenerator.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPulseWidth = 0.3f;  // share of the firing interval the pressure pulse lasts
constexpr float kCylinderGain[4] = {1.0f, 0.88f, 0.95f, 0.9f};  // firing order 1-3-4-2

}  // namespace

EngineSoundGenerator::EngineSoundGenerator(EngineVoicing voicing) : voicing_(voicing), noise_(voicing.seed * 2654435761u) {}

void EngineSoundGenerator::Tune(int rate) {
    if (rate == rate_) return;
    rate_ = rate;
    exhaust_.SetBandPass(voicing_.exhaustHz, 1.4f, rate);
    body_.SetBandPass(voicing_.bodyHz, 2.5f, rate);
    valve_.SetBandPass(voicing_.valveHz, 4.0f, rate);
    intake_.SetBandPass(voicing_.intakeHz, 1.2f, rate);
    lowPass_.SetLowPass(900.0f, 0.7f, rate);
}

/// The pressure pulse of the firing under way: a half sine over the first part of the interval.
float EngineSoundGenerator::Pulse(float throttle) {
    if (phase_ >= kPulseWidth) return 0.0f;
    const float shape = std::sin(kPi * static_cast<float>(phase_) / kPulseWidth);
    return shape * shape * kCylinderGain[cylinder_] * (0.55f + 0.45f * throttle);
}

void EngineSoundGenerator::Generate(float* out, int frames, int rate) {
    Tune(rate);
    rpm_.BeginBlock(rate);
    throttle_.BeginBlock(rate);
    const double perSample = 1.0 / static_cast<double>(rate);
    for (int i = 0; i < frames; ++i) {
        const float rpm = rpm_.Next();
        const float throttle = throttle_.Next();
        phase_ += FiringHz(rpm) * perSample;
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            cylinder_ = (cylinder_ + 1) & 3;
        }
        const float pulse = Pulse(throttle);
        const float tone = 1.6f * lowPass_.Process(pulse) + 1.1f * exhaust_.Process(pulse) + 0.6f * body_.Process(pulse) +
                           0.25f * valve_.Process(pulse);
        // Intake roar: noise that breathes with the firings and grows with the throttle.
        const float breath = (0.3f + 0.7f * pulse) * (0.04f + 0.4f * throttle);
        const float intake = intake_.Process(noise_.Next()) * breath;
        const float drive = voicing_.drive + 2.0f * throttle;
        const float driven = std::tanh(drive * (tone + intake)) / std::tanh(drive);
        // DC block (first-order high-pass near 15 Hz): the pulses are all positive.
        dcOut_ = driven - dcIn_ + 0.998f * dcOut_;
        dcIn_ = driven;
        out[i] = 0.8f * dcOut_;
    }
}

void EngineSoundGenerator::Skip(double frames, int rate) {
    rpm_.Settle();
    throttle_.Settle();
    phase_ += FiringHz(rpm_.value()) * frames / static_cast<double>(rate > 0 ? rate : 1);
    phase_ -= std::floor(phase_);
}

}  // namespace engine
