#include "game/vehicles/ChopperSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "game/setup/VehicleSounds.h"

using namespace engine;

namespace {

constexpr float kSoundMinDistance = 5.0f;
constexpr float kCrashSpeed = 5.0f;  // m/s of relative speed that plays the crash

}  // namespace

void ChopperSounds::PlayStartSound(Component& owner) {
    EngineStart = VehicleSounds::PlayOnce(owner, "engineStartSound", EngineStartSound.Get(), kSoundMinDistance, 1.0f);
}

void ChopperSounds::StartLoops(Component& owner, bool canControl) {
    EngineIdle = CreateLoop(owner, "engineIdleSound", EngineIdleSound.Get(), canControl);
    EngineHard = CreateLoop(owner, "engineHardSound", EngineHardSound.Get(), canControl);
    EngineHardG = CreateLoop(owner, "engineHardGSound", EngineHardGSound.Get(), canControl);
}

AudioSource* ChopperSounds::CreateLoop(Component& owner, const std::string& name, AudioClip* clip,
                                       bool canControl) const {
    if (!clip) return nullptr;
    AudioSource* source =
        VehicleSounds::Create(owner, name, clip, kSoundMinDistance, canControl ? 1.0f : 0.0f, true);
    if (source) source->Play();
    return source;
}

void ChopperSounds::UpdateSounds(bool canControl, bool engineRunning, float motorInput, float pitchAngle, float dt) {
    if (!canControl) FadeOut(dt);
    else if (engineRunning) FollowThrottle(motorInput, pitchAngle, dt);
}

void ChopperSounds::FollowThrottle(float motorInput, float pitchAngle, float dt) {
    if (EngineStart) EngineStart->volume = Mathf::Max(0.0f, EngineStart->volume - dt);
    const float pitch = Mathf::Clamp(motorInput, 0.8f, 1.0f);
    if (AudioSource* idle = EngineIdle.Get(); idle && idle->clip) {
        idle->pitch = Mathf::Lerp(idle->pitch, pitch, 2.0f * dt);
        idle->volume = Mathf::Lerp(idle->volume, Mathf::Clamp(motorInput, 0.5f, 0.8f), 2.0f * dt);
    }
    if (AudioSource* dive = EngineHardG.Get(); dive && dive->clip)
        dive->volume = Mathf::Clamp(motorInput * pitchAngle / 25.0f, 0.25f, 1.0f);
    if (AudioSource* load = EngineHard.Get(); load && load->clip) {
        load->pitch = Mathf::Lerp(load->pitch, pitch, 2.0f * dt);
        load->volume = Mathf::Lerp(load->volume, Mathf::Clamp(motorInput, 0.5f, 1.0f), 2.0f * dt);
    }
}

void ChopperSounds::FadeOut(float dt) {
    if (EngineStart) EngineStart->volume = Mathf::Lerp(EngineStart->volume, 0.0f, 0.5f * dt);
    for (AudioSource* loop : {EngineIdle.Get(), EngineHard.Get()}) {
        if (!loop) continue;
        loop->pitch = Mathf::Lerp(loop->pitch, 0.0f, 0.25f * dt);
        loop->volume = Mathf::Lerp(loop->volume, 0.0f, 0.25f * dt);
    }
    if (EngineHardG) EngineHardG->volume = Mathf::Lerp(EngineHardG->volume, 0.0f, 0.25f * dt);
}

void ChopperSounds::PlayCrashSound(Component& owner, float impactSpeed) const {
    if (impactSpeed <= kCrashSpeed) return;
    VehicleSounds::PlayOnce(owner, "crashSound", EngineCrashSound.Get(), kSoundMinDistance, 1.0f);
}
