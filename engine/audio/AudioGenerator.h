#pragma once
// AudioGenerator: a sound made while it plays instead of read from a clip — the mixer pulls it
// block by block (AudioSource::generator). A generator keeps its own state (oscillator phases,
// filters) and reads parameters the game sets every frame. The AudioSystem mixes on the main
// thread (the platform device is fed by queueing, not by a callback), so parameters are set
// and read on the same thread; generators still take them through atomics, so a device that
// pulls from its own thread would need no change.
//
// Generators are mono; the source's volume, 3D gain and balance apply as to a clip. The
// source's pitch is not applied: a generator sets its own frequencies from its parameters.

namespace engine {

class AudioGenerator {
public:
    virtual ~AudioGenerator() = default;
    /// Writes `frames` mono samples at `rate` Hz into out (overwriting it), within about ±1.
    virtual void Generate(float* out, int frames, int rate) = 0;
    /// Passes `frames` frames without making them (nothing is listening: headless or no
    /// device). Smoothed parameters jump to their targets; no sample is computed.
    virtual void Skip(double frames, int rate) = 0;
};

}  // namespace engine
