#pragma once
// AudioVoice: one sound playing on a source — the source's own clip or generator, or one of
// its one-shots — with its play position; the mixer (AudioMixer.h) steps it. StereoGain: a
// left/right gain.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {

struct StereoGain {
    float left = 0.0f;
    float right = 0.0f;
    StereoGain operator*(float s) const { return {left * s, right * s}; }
    bool operator==(const StereoGain&) const = default;
};

struct AudioVoice {
    Ref<AudioClip> clip;
    std::shared_ptr<AudioGenerator> generator;  ///< when set, played instead of the clip
    double position = 0.0;  ///< clip frames from the start
    bool playing = false;   ///< started and not yet ended or stopped
    bool paused = false;
    bool held = false;      ///< paused by its source being disabled; resumes when it is enabled again
    float volumeScale = 1.0f;  ///< one-shot scale on top of the source's volume
    StereoGain lastGain;       ///< gain at the end of the previous mix
    bool mixedBefore = false;

    void Start(AudioClip* c, std::shared_ptr<AudioGenerator> g = nullptr) {
        clip = c;
        generator = std::move(g);
        position = 0.0;
        playing = c != nullptr || generator != nullptr;
        paused = false;
        held = false;
        mixedBefore = false;
    }
    void Stop() {
        playing = false;
        paused = false;
        held = false;
        position = 0.0;
    }
};

}  // namespace engine
