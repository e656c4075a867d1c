/*
 * Turns voices into stereo output by adding them into a buffer the caller provides, so several
 * voices can be mixed by rendering them one after another. Render picks the path: a generator
 * first, then a streamed clip, then a clip held in memory; Advance moves the position without
 * sound. Position, last gain and the mixed-before flag live in the voice and carry over from block
 * to block. The scratch buffer is shared by all calls on one mixer, even though they are const, so
 * two threads must not render through the same mixer at once.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/ClipStream.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Adds frame i of a voice into out, its gain gliding from `from` over the first `ramp` frames.
inline void MixFrame(float* out, int i, float l, float r, StereoGain from, StereoGain gain, int ramp) {
    float gl = gain.left, gr = gain.right;
    if (i < ramp) {
        // Counting from i + 1 makes the glide end exactly on the target: with a ramp of 128, frame
        // 0 gets 1/128 of the change and frame 127 all of it. A block shorter than the ramp
        // squeezes the whole glide into its own length, so lastGain is true at its end.
        float w = static_cast<float>(i + 1) / static_cast<float>(ramp);
        gl = from.left + (gain.left - from.left) * w;
        gr = from.right + (gain.right - from.right) * w;
    }
    out[2 * i] += l * gl;
    out[2 * i + 1] += r * gr;
}

/// Keeps a play position inside its clip: wraps it round a looping clip, else stops the voice
/// (its gain kept for the next ramp) and answers false.
bool KeepInClip(AudioVoice& voice, double& pos, int clipFrames, bool loop, StereoGain gain) {
    if (pos < clipFrames) return true;
    if (!loop) {
        voice.Stop();
        // Set after Stop, so the value stands whatever Stop does to the voice.
        voice.lastGain = gain;
        return false;
    }
    // The fraction survives the wrap, which keeps the loop in time: 1000.5 in a clip of 1000
    // frames becomes 0.5.
    pos = std::fmod(pos, static_cast<double>(clipFrames));
    return true;
}

}  // namespace

double AudioMixer::Step(const AudioClip& clip, float pitch) const {
    // A 44100 Hz clip at pitch 1 and a 48000 Hz output gives 0.91875 clip frames per output frame.
    // Negative pitch counts as 0, so a position never runs backwards.
    return static_cast<double>(std::max(0.0f, pitch)) * clip.frequency() / outputRate_;
}

void AudioMixer::RenderGenerator(AudioVoice& voice, StereoGain gain, float* out, int frames) const {
    // A voice without an earlier mix glides from its own gain, which means no glide.
    const StereoGain from = voice.mixedBefore ? voice.lastGain : gain;
    const int ramp = std::min(frames, kGainRampFrames);
    scratch_.resize(static_cast<size_t>(std::max(0, frames)));
    voice.generator->Generate(scratch_.data(), frames, outputRate_);
    for (int i = 0; i < frames; ++i) MixFrame(out, i, scratch_[i], scratch_[i], from, gain, ramp);
    voice.lastGain = gain;
    voice.mixedBefore = true;
}

void AudioMixer::RenderStream(AudioVoice& voice, float pitch, bool loop, StereoGain gain, float* out, int frames) const {
    const AudioClip& clip = *voice.clip.Get();
    const ClipStream& stream = *clip.stream();
    const double step = Step(clip, pitch);
    const int clipFrames = clip.samples();
    const int channels = clip.channels();
    const StereoGain from = voice.mixedBefore ? voice.lastGain : gain;
    const int ramp = std::min(frames, kGainRampFrames);
    // The block of clip frames this mix reads (one more for the interpolation), unwrapped:
    // frame k of the block is clip frame (first + k), taken modulo the length when looping.
    const double start = voice.position;
    const int first = static_cast<int>(start);
    // Room for the truncated product, the start's fraction and the interpolation neighbour. With
    // step 0.91875 and 512 frames the count is 473, while the highest index read is at most 471.
    const int count = static_cast<int>(step * frames) + 3;
    // Zeroed first, so that frames past the end of a non-looping clip read as silence.
    scratch_.assign(static_cast<size_t>(count) * channels, 0.0f);
    for (int k = 0; k < count;) {
        int at = first + k;
        if (at >= clipFrames) {
            if (!loop) break;
            at %= clipFrames;
        }
        // Stops each read at the clip's end. For a looping clip of 1000 frames, first 900 and
        // count 473, this reads 100 frames from 900, then 373 from 0.
        const int run = std::min(count - k, clipFrames - at);
        stream.Read(at, run, scratch_.data() + static_cast<size_t>(k) * channels);
        k += run;
    }
    auto sample = [&](int k, int c) { return scratch_[static_cast<size_t>(k) * channels + (c < channels ? c : 0)]; };
    for (int i = 0; i < frames; ++i) {
        const double pos = start + step * i;
        // A looping voice may pass the clip's end here, because the block is already unwrapped;
        // its position is wrapped only after the last frame.
        if (!loop && pos >= clipFrames) {
            voice.Stop();
            voice.lastGain = gain;
            return;
        }
        const int k = static_cast<int>(pos) - first;
        const float frac = static_cast<float>(pos - std::floor(pos));
        const float l = sample(k, 0) + (sample(k + 1, 0) - sample(k, 0)) * frac;
        const float r = sample(k, 1) + (sample(k + 1, 1) - sample(k, 1)) * frac;
        MixFrame(out, i, l, r, from, gain, ramp);
    }
    double pos = start + step * frames;
    if (!KeepInClip(voice, pos, clipFrames, loop, gain)) return;
    voice.position = pos;
    voice.lastGain = gain;
    voice.mixedBefore = true;
}

void AudioMixer::Render(AudioVoice& voice, float pitch, bool loop, StereoGain gain, float* out, int frames) const {
    if (voice.generator) return RenderGenerator(voice, gain, out, frames);
    const AudioClip* clip = voice.clip.Get();
    // An empty clip has to stop here, since the wrapping further on would divide by its length.
    if (!clip || clip->samples() == 0) {
        voice.Stop();
        return;
    }
    if (clip->stream()) return RenderStream(voice, pitch, loop, gain, out, frames);
    const double step = Step(*clip, pitch);
    const int clipFrames = clip->samples();
    const bool stereo = clip->channels() == 2;
    const StereoGain from = voice.mixedBefore ? voice.lastGain : gain;
    const int ramp = std::min(frames, kGainRampFrames);
    double pos = voice.position;

    for (int i = 0; i < frames; ++i) {
        if (!KeepInClip(voice, pos, clipFrames, loop, gain)) return;
        const int i0 = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i0);
        int i1 = i0 + 1;
        // At the last frame a looping clip blends into its first frame, so the seam is
        // interpolated too; a clip that ends blends towards silence, marked by -1.
        if (i1 >= clipFrames) i1 = loop ? 0 : -1;
        float l0 = clip->Sample(i0, 0), r0 = stereo ? clip->Sample(i0, 1) : l0;
        float l1 = i1 >= 0 ? clip->Sample(i1, 0) : 0.0f, r1 = i1 >= 0 ? (stereo ? clip->Sample(i1, 1) : l1) : 0.0f;
        float l = l0 + (l1 - l0) * frac, r = r0 + (r1 - r0) * frac;

        MixFrame(out, i, l, r, from, gain, ramp);
        pos += step;
    }
    // The last step may have left the clip. Settling it now stores a position inside the clip and
    // ends a finished voice in this block instead of the next.
    if (pos >= clipFrames) {
        if (loop) pos = std::fmod(pos, static_cast<double>(clipFrames));
        else {
            voice.Stop();
            voice.lastGain = gain;
            return;
        }
    }
    voice.position = pos;
    voice.lastGain = gain;
    voice.mixedBefore = true;
}

void AudioMixer::Advance(AudioVoice& voice, float pitch, bool loop, double frames) const {
    if (voice.generator) return voice.generator->Skip(frames, outputRate_);
    const AudioClip* clip = voice.clip.Get();
    if (!clip || clip->samples() == 0) {
        voice.Stop();
        return;
    }
    // Leaves lastGain and mixedBefore alone, so a voice that is heard again glides from the gain
    // it was last mixed with.
    double pos = voice.position + Step(*clip, pitch) * frames;
    const double clipFrames = clip->samples();
    if (pos >= clipFrames) {
        if (!loop) {
            voice.Stop();
            return;
        }
        pos = std::fmod(pos, clipFrames);
    }
    voice.position = pos;
}

float AudioMixer::DistanceGain(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
    // Keeps the inverse-distance division away from zero. The order of the tests protects the
    // linear one: it is reached only when distance lies between the two limits, so their
    // difference is above zero.
    minDistance = std::max(minDistance, 1e-4f);
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    if (mode == AudioRolloffMode::Linear) return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    return minDistance / distance;
}

StereoGain AudioMixer::Balance(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the far side is lowered and neither exceeds 1: pan 0.5 gives left 0.5, right 1.
    return {1.0f - std::max(0.0f, pan), 1.0f + std::min(0.0f, pan)};
}

StereoGain AudioMixer::Spatial(Vector3 source, Vector3 listener, Vector3 listenerRight, float spatialBlend,
                               float minDistance, float maxDistance, AudioRolloffMode mode) {
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return {1.0f, 1.0f};
    Vector3 toSource = source - listener;
    float distance = toSource.Magnitude();
    // Blends between plain 2D and the full distance gain: a distance gain of 0.25 at blend 0.5
    // gives 0.625.
    float gain = 1.0f + (DistanceGain(distance, minDistance, maxDistance, mode) - 1.0f) * blend;
    // A source at the listener's own place has no direction, so it is centred instead of dividing
    // by zero.
    float pan = distance > 1e-4f ? Vector3::Dot(toSource / distance, listenerRight.Normalized()) * blend : 0.0f;
    return Balance(pan) * gain;
}

}  // namespace engine
