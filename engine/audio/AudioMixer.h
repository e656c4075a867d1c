#pragma once
// AudioMixer: the software mixer. Voices (a clip and a play position) are resampled by
// linear interpolation into an interleaved stereo float buffer at the output rate, or only
// advanced when nothing is listening (headless runs). Also the spatial rules: distance
// attenuation and left/right balance of a source as heard by a listener.
//
//   - A voice steps through its clip at pitch × clip rate / output rate clip frames per
//     output frame; a non-looping voice stops (and rewinds) at the clip's end, a looping
//     one wraps. So a clip lasts length / pitch seconds.
//   - Gain changes between two mixes glide over the first kGainRampFrames output frames,
//     which keeps per-frame volume changes (engine sound easing) free of clicks. A voice's
//     first mix starts at its gain at once.
//   - Mono clips feed both output channels; stereo clips keep their channels.
//   - A streamed clip (ClipStream.h) is read block by block, only the frames a mix needs.
//   - A generator voice (AudioGenerator.h) is pulled for exactly the frames mixed, at the
//     output rate, and told to skip when only advanced; it plays until stopped.

#include "engine/audio/AudioVoice.h"
#include "engine/core/Vector.h"

#include <vector>

namespace engine {

/// How a 3D source fades between minDistance and maxDistance.
enum class AudioRolloffMode {
    Logarithmic,  ///< inverse distance: minDistance / distance (half at twice minDistance)
    Linear,       ///< straight from 1 at minDistance to 0 at maxDistance
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kGainRampFrames = 128;

    explicit AudioMixer(int outputRate = 48000) : outputRate_(outputRate) {}
    int outputRate() const { return outputRate_; }

    /// Adds `frames` output frames of the voice, scaled by gain, into out (interleaved
    /// stereo) and advances it. A voice without its clip stops.
    void Render(AudioVoice& voice, float pitch, bool loop, StereoGain gain, float* out, int frames) const;
    /// Advances the voice by `frames` output frames (may be fractional) without sound.
    void Advance(AudioVoice& voice, float pitch, bool loop, double frames) const;

    /// Gain of a 3D source at a distance (metres): 1 within minDistance, 0 beyond maxDistance.
    static float DistanceGain(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);
    /// Balance for a pan from -1 (left only) through 0 (both at 1) to 1 (right only).
    static StereoGain Balance(float pan);
    /// Gain of a source heard by a listener: spatialBlend 0 is plain 2D (1, 1); 1 applies the
    /// distance gain and the balance from the source's direction along the listener's right.
    static StereoGain Spatial(Vector3 source, Vector3 listener, Vector3 listenerRight, float spatialBlend,
                              float minDistance, float maxDistance, AudioRolloffMode mode);

private:
    /// Clip frames per output frame.
    double Step(const AudioClip& clip, float pitch) const;
    void RenderGenerator(AudioVoice& voice, StereoGain gain, float* out, int frames) const;
    void RenderStream(AudioVoice& voice, float pitch, bool loop, StereoGain gain, float* out, int frames) const;

    int outputRate_;
    mutable std::vector<float> scratch_;  ///< generator and stream blocks
};

}  // namespace engine
