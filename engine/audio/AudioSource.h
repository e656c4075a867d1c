#pragma once
// AudioSource: a component that plays clips, heard through the scene's AudioListener.
//
//   - Play() starts the clip from its beginning (cutting what the source was playing);
//     Pause()/UnPause() hold and resume it; Stop() ends it and every one-shot of the source.
//   - PlayOneShot(clip, scale) plays a clip on top, at volume × scale, never looping; it
//     does not change isPlaying(), clip or time().
//   - isPlaying() is true from Play() until the clip ends (a non-looping clip lasts
//     length / pitch seconds of real time), Stop() or Pause(). A frozen source (listener
//     pause) stays "playing".
//   - Disabling the component, or deactivating its object, holds what it is playing (its own
//     clip and its one-shots, at their positions; isPlaying() reads false meanwhile) and
//     enabling it again resumes exactly that, so a pause menu that switches sources off and on
//     brings the engine and rotor loops back. Enabling a source that was not playing (also at
//     creation) plays the clip when playOnAwake is set and a clip is there. Play on a disabled
//     source is ignored with a warning; Stop on it drops what it holds.
//   - The listener's pause (AudioListener::pause) freezes sources without touching them: they
//     go on from where they were once it is cleared.
//   - Play positions advance by real (unscaled) time: a time scale of 0 does not hold sound.
//   - Settings are read at every mix, so changing volume or pitch while playing takes effect
//     at once; the clip is taken when Play() is called.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSystem;

class AudioSource : public Component {
    OVERTAKE_COMPONENT(AudioSource)
public:
    Ref<AudioClip> clip;       ///< what Play() plays (setting)
    float volume = 1.0f;       ///< 0..1 (setting)
    float pitch = 1.0f;        ///< playback rate: 2 is an octave up and lasts half as long; >= 0 (setting)
    bool loop = false;         ///< the clip starts over at its end (setting)
    bool playOnAwake = true;   ///< play the clip whenever the component becomes enabled (setting)
    float spatialBlend = 0.0f; ///< 0 plain 2D, 1 fully 3D: distance and direction count (setting)
    float minDistance = 1.0f;  ///< metres: full volume up to here (setting)
    float maxDistance = 500.0f;  ///< metres: silent beyond (setting)
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;  ///< fade between the two (setting)
    bool mute = false;         ///< silent, but time goes on (setting)
    bool ignoreListenerPause = false;  ///< keeps playing while AudioListener::pause is set (setting)
    /// When set, Play() plays this generator instead of the clip (AudioGenerator.h: its
    /// samples are made as it plays; pitch does not apply). Set by code, not scene data.
    std::shared_ptr<AudioGenerator> generator;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    bool isPlaying() const { return voice_.playing && !voice_.paused; }
    /// Seconds into the clip (0 when stopped).
    float time() const;
    void SetTime(float seconds);
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;

    // Used by the AudioSystem while mixing.
    AudioVoice& voice() { return voice_; }
    std::vector<AudioVoice>& oneShots() { return oneShots_; }

private:
    bool CanPlay(const char* what);
    /// On disable: holds every sounding voice where it is.
    void Hold();
    /// On enable: resumes the held voices; true when the source's own clip was among them.
    bool Resume();

    AudioVoice voice_;                 ///< run-time state
    std::vector<AudioVoice> oneShots_; ///< run-time state
    AudioSystem* system_ = nullptr;    ///< where the source is registered while enabled
};

}  // namespace engine
