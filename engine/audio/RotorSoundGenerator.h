#pragma once
// RotorSoundGenerator: a helicopter made from its rotor speed — a thump and a blade slap at
// every blade pass (blades × rpm / 60 Hz), the turbine's whine rising with the rotor, and a
// low wash of air. Load (collective, 0..1) makes the slap harder. SetRpm / SetLoad every
// frame; the mixer glides to them.

#include "engine/audio/AudioGenerator.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/SmoothedParameter.h"
#include "engine/audio/WhiteNoise.h"

namespace engine {

struct RotorVoicing {
    int blades = 4;
    float ratedRpm = 380.0f;      ///< rotor rpm at which the turbine whines at whineHz
    float whineHz = 2300.0f;
    float thumpGain = 1.0f;       ///< low thump of each pass
    float slapGain = 0.6f;        ///< noisy slap of each pass
    float whineGain = 0.08f;
    float washGain = 0.25f;
    uint32_t seed = 7;
};

class RotorSoundGenerator : public AudioGenerator {
public:
    explicit RotorSoundGenerator(RotorVoicing voicing = {});

    /// Rotor revolutions per minute (>= 0).
    void SetRpm(float rpm) { rpm_.Set(rpm < 0.0f ? 0.0f : rpm); }
    /// Blade load 0..1.
    void SetLoad(float load) { load_.Set(load < 0.0f ? 0.0f : (load > 1.0f ? 1.0f : load)); }
    float rpm() const { return rpm_.value(); }

    void Generate(float* out, int frames, int rate) override;
    void Skip(double frames, int rate) override;

    /// Blade passes per second.
    static float BladePassHz(int blades, float rpm) { return static_cast<float>(blades) * rpm / 60.0f; }

private:
    void Tune(int rate);

    RotorVoicing voicing_;
    SmoothedParameter rpm_{0.0f, 0.08f};
    SmoothedParameter load_{0.0f, 0.1f};
    Biquad slapBand_, wash_;
    WhiteNoise noise_;
    double passPhase_ = 0.0;   ///< 0..1 between blade passes
    double whinePhase_ = 0.0;  ///< turbine whine, cycles
    float thumpPhase_ = 0.0f;  ///< the thump's sine since the last pass, radians
    float envelope_ = 0.0f;    ///< of the last pass, 1 at the pass
    float thumpDecay_ = 0.0f, slapDecay_ = 0.0f, slapEnv_ = 0.0f;
    int rate_ = 0;
};

}  // namespace engine
