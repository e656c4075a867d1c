/*
 * Creates the helicopter's sound sources and steers them each step. Each loop has two controls: a
 * generator, which FeedRotor drives with rotor speed and blade load, and the source's own pitch
 * and volume, which follow the throttle or fade. StartLoops must run before the loops can sound;
 * until then their sources and generators are null and the updates skip them.
 */
#include "game/vehicles/ChopperSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "game/setup/VehicleSounds.h"

using namespace engine;

namespace {

constexpr float kSoundMinDistance = 5.0f;
constexpr float kCrashSpeed = 5.0f;  // m/s of relative speed that plays the crash
constexpr float kFullPropellerRpm = 1000.0f;  // the rotor's turn per step at full speed
constexpr float kRotorRpm = 380.0f;           // revolutions per minute of the main rotor at full speed

/// The three loops: the rotor's thump, the turbine's whine, the blades' slap in a dive.
RotorVoicing Thump() { return {4, kRotorRpm, 2300.0f, 1.0f, 0.45f, 0.05f, 0.25f, 7}; }
RotorVoicing Whine() { return {4, kRotorRpm, 3100.0f, 0.15f, 0.15f, 0.3f, 0.12f, 8}; }
RotorVoicing Slap() { return {4, kRotorRpm, 2300.0f, 0.5f, 1.2f, 0.0f, 0.35f, 9}; }

}  // namespace

void ChopperSounds::PlayStartSound(Component& owner) {
    EngineStart = VehicleSounds::PlayOnce(owner, "engineStartSound", EngineStartSound.Get(), kSoundMinDistance, 1.0f);
}

void ChopperSounds::StartLoops(Component& owner, bool canControl) {
    EngineIdle = CreateLoop(owner, "engineIdleSound", EngineIdleSound.Get(), canControl, idleVoice_, Thump());
    EngineHard = CreateLoop(owner, "engineHardSound", EngineHardSound.Get(), canControl, hardVoice_, Whine());
    EngineHardG = CreateLoop(owner, "engineHardGSound", EngineHardGSound.Get(), canControl, diveVoice_, Slap());
}

AudioSource* ChopperSounds::CreateLoop(Component& owner, const std::string& name, AudioClip* clip, bool canControl,
                                       std::shared_ptr<RotorSoundGenerator>& voice, const RotorVoicing& voicing) const {
    // Without a clip the voice stays null too, and FeedRotor passes over it.
    if (!clip) return nullptr;
    AudioSource* source =
        VehicleSounds::Create(owner, name, clip, kSoundMinDistance, canControl ? 1.0f : 0.0f, true);
    if (!source) return nullptr;
    // The generator is kept in the caller's member as well as given to the source, so FeedRotor
    // can change it while it plays.
    voice = std::make_shared<RotorSoundGenerator>(voicing);
    source->generator = voice;
    source->Play();
    return source;
}

void ChopperSounds::FeedRotor(float motorInput, float propellerRpm) {
    // Scales the turn per step to revolutions per minute: 500 of 1000 gives 190. A negative turn
    // counts as standstill.
    const float rpm = kRotorRpm * Mathf::Max(0.0f, propellerRpm) / kFullPropellerRpm;
    const float load = Mathf::Clamp01(motorInput);
    auto feed = [rpm](RotorSoundGenerator* voice, float bladeLoad) {
        if (!voice) return;
        voice->SetRpm(rpm);
        voice->SetLoad(bladeLoad);
    };
    feed(idleVoice_.get(), load);
    feed(hardVoice_.get(), load);
    // The slap always runs at full blade load; its loudness is set by the volume in
    // FollowThrottle.
    feed(diveVoice_.get(), 1.0f);
}

void ChopperSounds::UpdateSounds(bool canControl, bool engineRunning, float motorInput, float pitchAngle,
                                 float propellerRpm, float dt) {
    FeedRotor(motorInput, propellerRpm);
    // With control but the engine not yet running, volumes and pitches are left alone, though the
    // generators are already fed.
    if (!canControl) FadeOut(dt);
    else if (engineRunning) FollowThrottle(motorInput, pitchAngle, dt);
}

void ChopperSounds::FollowThrottle(float motorInput, float pitchAngle, float dt) {
    // Falls linearly, so a start clip at volume 1 is silent after one second.
    if (EngineStart) EngineStart->volume = Mathf::Max(0.0f, EngineStart->volume - dt);
    // Throttle below 0.8 no longer lowers the pitch, so 0.3 and a braking -0.5 both aim at 0.8.
    const float pitch = Mathf::Clamp(motorInput, 0.8f, 1.0f);
    if (AudioSource* idle = EngineIdle.Get(); idle && idle->clip) {
        idle->pitch = Mathf::Lerp(idle->pitch, pitch, 2.0f * dt);
        idle->volume = Mathf::Lerp(idle->volume, Mathf::Clamp(motorInput, 0.5f, 0.8f), 2.0f * dt);
    }
    // Set directly without smoothing: full throttle at 12.5 degrees gives 0.5, and a negative
    // product stays at the floor of 0.25.
    if (AudioSource* dive = EngineHardG.Get(); dive && dive->clip)
        dive->volume = Mathf::Clamp(motorInput * pitchAngle / 25.0f, 0.25f, 1.0f);
    if (AudioSource* load = EngineHard.Get(); load && load->clip) {
        load->pitch = Mathf::Lerp(load->pitch, pitch, 2.0f * dt);
        load->volume = Mathf::Lerp(load->volume, Mathf::Clamp(motorInput, 0.5f, 1.0f), 2.0f * dt);
    }
}

void ChopperSounds::FadeOut(float dt) {
    // Each step removes a share of what is left, 1% at a dt of 0.02, so the volume nears zero
    // gradually and the source is not stopped.
    if (EngineStart) EngineStart->volume = Mathf::Lerp(EngineStart->volume, 0.0f, 0.5f * dt);
    for (AudioSource* loop : {EngineIdle.Get(), EngineHard.Get()}) {
        if (!loop) continue;
        loop->pitch = Mathf::Lerp(loop->pitch, 0.0f, 0.25f * dt);
        loop->volume = Mathf::Lerp(loop->volume, 0.0f, 0.25f * dt);
    }
    if (EngineHardG) EngineHardG->volume = Mathf::Lerp(EngineHardG->volume, 0.0f, 0.25f * dt);
}

void ChopperSounds::PlayCrashSound(Component& owner, float impactSpeed) const {
    // A contact at exactly 5 m/s stays silent.
    if (impactSpeed <= kCrashSpeed) return;
    VehicleSounds::PlayOnce(owner, "crashSound", EngineCrashSound.Get(), kSoundMinDistance, 1.0f);
}
