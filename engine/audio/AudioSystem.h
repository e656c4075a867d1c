#pragma once
// AudioSystem: the world's audio service (installed at order 50). Sources and listeners
// register while enabled; once per frame, in LateUpdate (after the components' LateUpdate,
// so this frame's Play calls and volume changes are heard):
//   - windowed, with an audio device: mixes as many frames as keep the device queue about
//     two frames (at least 50 ms) ahead, and queues them. Positions advance by what is mixed.
//   - headless, or when no device could be opened (one warning): positions advance by the
//     frame's real time without mixing, so tests and headless runs can ask what is playing
//     and one-shots end after their clip's length.
// MixForTests renders the mix as a device would get it.

#include "engine/audio/AudioMixer.h"
#include "engine/scene/RegistrationList.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class AudioDevice;

class AudioSystem : public WorldSystem {
public:
    static constexpr int kHeadlessRate = 48000;

    /// openDevice: try to open the platform's audio output (windowed runs).
    explicit AudioSystem(bool openDevice = false);
    ~AudioSystem() override;

    /// The audio system of the current world, or nullptr.
    static AudioSystem* Current();

    void OnAttach(World& world) override;
    void LateUpdate() override;

    /// Renders `frames` output frames of the current mix (interleaved stereo at outputRate(),
    /// each sample clamped to [-1, 1]) and advances every source by them.
    std::vector<float> MixForTests(int frames);

    int outputRate() const { return mixer_.outputRate(); }
    bool hasDevice() const { return device_ != nullptr; }
    /// The listener sources are heard through: the most recently enabled one still enabled.
    AudioListener* listener() const;
    const std::vector<AudioSource*>& sources() const { return sources_.items(); }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

private:
    /// Mixes into out (when not null: frames × 2 floats, added to) or only advances.
    void Process(float* out, double frames);
    StereoGain GainOf(AudioSource& source, const AudioListener* listener) const;

    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    RegistrationList<AudioSource> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<float> scratch_;
    World* world_ = nullptr;
    bool warnedNoListener_ = false;
};

}  // namespace engine
