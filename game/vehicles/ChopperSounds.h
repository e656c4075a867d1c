#pragma once
// ChopperSounds: the helicopter's engine sounds — the start clip, the idle, load and dive loops
// that follow the throttle, the crash — and the sources it makes for them under its object.
//   - The start clip plays on creation; the loops start once the boot time is over.
//   - The loops are made from the rotor speed (RotorSoundGenerator): the idle loop is the
//     rotor's thump, the load loop the turbine's whine, the dive loop the blades' slap.
//   - Without control everything fades out.

#include "engine/audio/AudioClip.h"
#include "engine/audio/RotorSoundGenerator.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

class ChopperSounds {
public:
    // [SECTION] settings
    engine::Ref<engine::AudioClip> EngineStartSound, EngineIdleSound, EngineHardSound, EngineHardGSound,
        EngineCrashSound;

    // [SECTION] run-time state
    engine::Ref<engine::AudioSource> EngineStart, EngineIdle, EngineHard, EngineHardG, EngineCrash;

    /// Plays the start clip once on a new source of `owner`.
    void PlayStartSound(engine::Component& owner);
    /// Makes and plays the loops (silent while the pilot has no control).
    void StartLoops(engine::Component& owner, bool canControl);
    /// One physics step of `dt` seconds: the loops follow the throttle (-0.5..1) and the pitch
    /// angle (degrees) while the pilot has control and the engine runs; they fade without control.
    /// Their generators follow `propellerRpm` (the rotor's turn per step, 1000 at full speed).
    void UpdateSounds(bool canControl, bool engineRunning, float motorInput, float pitchAngle, float propellerRpm,
                      float dt);
    /// Plays the crash clip once for a contact at `impactSpeed` (m/s, relative) above 5.
    void PlayCrashSound(engine::Component& owner, float impactSpeed) const;

private:
    engine::AudioSource* CreateLoop(engine::Component& owner, const std::string& name, engine::AudioClip* clip,
                                    bool canControl, std::shared_ptr<engine::RotorSoundGenerator>& voice,
                                    const engine::RotorVoicing& voicing) const;
    void FeedRotor(float motorInput, float propellerRpm);
    void FollowThrottle(float motorInput, float pitchAngle, float dt);
    void FadeOut(float dt);

    std::shared_ptr<engine::RotorSoundGenerator> idleVoice_, hardVoice_, diveVoice_;
};
