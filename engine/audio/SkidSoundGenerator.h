#pragma once
// SkidSoundGenerator: tyre squeal made from slip — a rubbery tone that climbs and roughens as
// the slip grows, over band-passed tyre hiss. Slip 0..1 (0 grips, 1 slides hard); the source's
// volume says how loud. SetSlip every frame; the mixer glides to it.

#include "engine/audio/AudioGenerator.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/SmoothedParameter.h"
#include "engine/audio/WhiteNoise.h"

namespace engine {

class SkidSoundGenerator : public AudioGenerator {
public:
    explicit SkidSoundGenerator(float baseHz = 760.0f, uint32_t seed = 3);

    void SetSlip(float slip) { slip_.Set(slip < 0.0f ? 0.0f : (slip > 1.0f ? 1.0f : slip)); }
    float slip() const { return slip_.value(); }
    /// The squeal's tone at a slip, Hz.
    float ToneHz(float slip) const { return baseHz_ * (1.0f + 0.6f * slip); }

    void Generate(float* out, int frames, int rate) override;
    void Skip(double frames, int rate) override;

private:
    float baseHz_;
    SmoothedParameter slip_{0.0f, 0.05f};
    Biquad hiss_, rough_;
    WhiteNoise noise_;
    double phase_ = 0.0, wobble_ = 0.0;
    int rate_ = 0;
};

}  // namespace engine
