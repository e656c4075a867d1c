#pragma once
// OneShotSounds: the run's one-shot sounds — each clip played once, flat (2D) at a quarter
// volume, from an object under the vehicle that is removed once the clip has played.

namespace engine {
class AudioClip;
}
class RunVehicle;

class OneShotSounds {
public:
    static constexpr float Volume = 0.25f;  ///< 0..1

    explicit OneShotSounds(const RunVehicle& vehicle) : vehicle_(vehicle) {}

    /// Plays clip under the vehicle (nothing for no clip); its object goes after the clip's
    /// length in real time (GameRules::WaitForRealSeconds), so a pause does not cut it short.
    void Play(engine::AudioClip* clip) const;

private:
    const RunVehicle& vehicle_;
};
