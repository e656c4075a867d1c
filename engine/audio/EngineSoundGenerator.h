#pragma once
// EngineSoundGenerator: the sound of a four-cylinder four-stroke engine made from its revs —
// firing pulses at rpm / 30 Hz (one cylinder fires every half turn), each cylinder a little
// different, through three band-pass resonators (exhaust, body, valve train) plus intake
// noise that grows with the throttle, a soft-clip drive stage and a DC block.
//   - SetRpm / SetThrottle from the game every frame; the mixer glides to them (30 ms, 50 ms).
//   - At 0 rpm there are no pulses (a stopped engine is silent after its resonators ring out).
//   - The voicing (resonator tuning) gives each car its own sound.

#include "engine/audio/AudioGenerator.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/SmoothedParameter.h"
#include "engine/audio/WhiteNoise.h"

#include <cstdint>

namespace engine {

/// Resonator tuning of an engine (Hz) and how hard the drive stage pushes.
struct EngineVoicing {
    float exhaustHz = 140.0f;
    float bodyHz = 420.0f;
    float valveHz = 1300.0f;
    float intakeHz = 1900.0f;
    float drive = 1.6f;  ///< soft-clip gain at closed throttle; full throttle adds 2
    uint32_t seed = 1;   ///< noise seed
};

class EngineSoundGenerator : public AudioGenerator {
public:
    explicit EngineSoundGenerator(EngineVoicing voicing = {});

    /// Revolutions per minute of the crankshaft (>= 0).
    void SetRpm(float rpm) { rpm_.Set(rpm < 0.0f ? 0.0f : rpm); }
    /// Throttle 0..1.
    void SetThrottle(float throttle) { throttle_.Set(throttle < 0.0f ? 0.0f : (throttle > 1.0f ? 1.0f : throttle)); }
    float rpm() const { return rpm_.value(); }

    void Generate(float* out, int frames, int rate) override;
    void Skip(double frames, int rate) override;

    /// Firing pulses per second at an rpm (four cylinders, four strokes).
    static float FiringHz(float rpm) { return rpm / 30.0f; }

private:
    void Tune(int rate);
    float Pulse(float throttle);

    EngineVoicing voicing_;
    SmoothedParameter rpm_{0.0f, 0.03f};
    SmoothedParameter throttle_{0.0f, 0.05f};
    Biquad exhaust_, body_, valve_, intake_, lowPass_;
    WhiteNoise noise_;
    double phase_ = 0.0;   ///< 0..1 through the current firing interval
    int cylinder_ = 0;
    float dcIn_ = 0.0f, dcOut_ = 0.0f;
    int rate_ = 0;
};

}  // namespace engine
