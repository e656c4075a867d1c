/*
 * Render adds a voice's resampled, scaled samples to a buffer, while Advance moves it by the same
 * step in silence. Position and last gain live in the voice and the mixer holds just the output
 * rate, so one mixer can serve many voices. The static functions turn distance and direction into
 * the gain pair that a caller can give to Render.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

double AudioMixer::Step(const AudioClip& clip, float pitch) const {
    // A 44100 Hz clip at pitch 1 on a 48000 Hz output moves 0.91875 clip frames per output frame.
    // A negative pitch counts as 0, which holds the position.
    return static_cast<double>(std::max(0.0f, pitch)) * clip.frequency() / outputRate_;
}

void AudioMixer::Render(AudioVoice& voice, float pitch, bool loop, StereoGain gain, float* out, int frames) const {
    const AudioClip* clip = voice.clip.Get();
    if (!clip || clip->samples() == 0) {
        voice.Stop();
        return;
    }
    const double step = Step(*clip, pitch);
    const int clipFrames = clip->samples();
    const bool stereo = clip->channels() == 2;
    const StereoGain from = voice.mixedBefore ? voice.lastGain : gain;
    // A mix shorter than the ramp still has to arrive at its target, because lastGain is recorded
    // as the full gain afterwards.
    const int ramp = std::min(frames, kGainRampFrames);
    double pos = voice.position;

    for (int i = 0; i < frames; ++i) {
        if (pos >= clipFrames) {
            if (!loop) {
                voice.Stop();
                voice.lastGain = gain;
                return;
            }
            // One step can be longer than the whole clip, so a single subtraction would not do:
            // position 7.5 in a clip of 3 frames becomes 1.5.
            pos = std::fmod(pos, static_cast<double>(clipFrames));
        }
        const int i0 = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i0);
        int i1 = i0 + 1;
        // The last frame blends into the first when looping, which hides the seam, and into
        // silence otherwise; -1 marks the latter.
        if (i1 >= clipFrames) i1 = loop ? 0 : -1;
        float l0 = clip->Sample(i0, 0), r0 = stereo ? clip->Sample(i0, 1) : l0;
        float l1 = i1 >= 0 ? clip->Sample(i1, 0) : 0.0f, r1 = i1 >= 0 ? (stereo ? clip->Sample(i1, 1) : l1) : 0.0f;
        float l = l0 + (l1 - l0) * frac, r = r0 + (r1 - r0) * frac;

        float gl = gain.left, gr = gain.right;
        if (i < ramp) {
            // Counting from i + 1 makes the last ramp frame reach exactly 1, so there is no jump
            // to the steady gain after it.
            float w = static_cast<float>(i + 1) / static_cast<float>(ramp);
            gl = from.left + (gain.left - from.left) * w;
            gr = from.right + (gain.right - from.right) * w;
        }
        out[2 * i] += l * gl;
        out[2 * i + 1] += r * gr;
        pos += step;
    }
    // Checked again after the last step, so a voice that ends with this buffer stops now and not
    // in the next mix.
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

// Leaves lastGain and mixedBefore as they are.
void AudioMixer::Advance(AudioVoice& voice, float pitch, bool loop, double frames) const {
    const AudioClip* clip = voice.clip.Get();
    if (!clip || clip->samples() == 0) {
        voice.Stop();
        return;
    }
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
    minDistance = std::max(minDistance, 1e-4f);
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    // Here distance lies strictly between the two limits, so the divisor is positive. With limits
    // 2 and 10, distance 4 gives 0.75 linear and 0.5 logarithmic.
    if (mode == AudioRolloffMode::Linear) return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    return minDistance / distance;
}

StereoGain AudioMixer::Balance(float pan) {
    // Only the far side is turned down: pan 0.5 gives left 0.5 and right 1.
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {1.0f - std::max(0.0f, pan), 1.0f + std::min(0.0f, pan)};
}

StereoGain AudioMixer::Spatial(Vector3 source, Vector3 listener, Vector3 listenerRight, float spatialBlend,
                               float minDistance, float maxDistance, AudioRolloffMode mode) {
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return {1.0f, 1.0f};
    Vector3 toSource = source - listener;
    float distance = toSource.Magnitude();
    // Blends from full volume towards the distance gain: 0.4 at blend 0.5 gives 0.7.
    float gain = 1.0f + (DistanceGain(distance, minDistance, maxDistance, mode) - 1.0f) * blend;
    // A source at the listener's own position has no direction, so it stays centred and the
    // division by zero is avoided.
    float pan = distance > 1e-4f ? Vector3::Dot(toSource / distance, listenerRight.Normalized()) * blend : 0.0f;
    return Balance(pan) * gain;
}

}  // namespace engine
