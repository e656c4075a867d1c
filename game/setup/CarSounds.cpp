/*
 * Turns the car's driving state into sound through three lasting sources and some one-shot clips.
 * Start creates the sources and attaches the engine and skid generators; the per-step calls then
 * ease volume and pitch and feed those generators. Calls that find no source do nothing. The
 * settings are held by reference, so their owner must outlive this object.
 */
#include "game/setup/CarSounds.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/setup/CarWheels.h"
#include "game/setup/VehicleSounds.h"

using namespace engine;

namespace {
constexpr float kSoundMinDistance = 5.0f;  // metres of full volume around the car
}  // namespace

void CarSounds::Start(Component& car, const VehicleEngineSettings& engine) {
    engineSound_ = VehicleSounds::Create(car, "Engine Sound AudioSource", settings_.engineClip.Get(), kSoundMinDistance, 0.0f, true);
    skidSound_ = VehicleSounds::Create(car, "Skid Sound AudioSource", settings_.skidClip.Get(), kSoundMinDistance, 0.0f, true);
    // The generated voice is made only when a clip is set, so later code tests engineVoice_
    // separately from the source.
    if (engineSound_ && engineSound_->clip) {
        engineVoice_ = VehicleSounds::AttachEngine(engineSound_.Get(), engine.maxRpm);
        engineVoice_->SetRpm(engine.minRpm);
        voiceRpm_ = engine.minRpm;
    }
    if (skidSound_ && skidSound_->clip) {
        skidVoice_ = std::make_shared<SkidSoundGenerator>();
        skidSound_->generator = skidVoice_;
    }
    hornSound_ = VehicleSounds::Create(car, "hornSound", settings_.hornClip.Get(), kSoundMinDistance, 1.0f, false);
    // The loops start at volume 0 with their generators already attached; Engine and Skid raise
    // the volume later.
    if (engineSound_ && engineSound_->clip) engineSound_->Play();
    if (skidSound_ && skidSound_->clip) skidSound_->Play();
}

void CarSounds::Engine(const DriverInput& in, bool lowBattery, bool reversing, const VehicleEngineSettings& engine,
                       float rpm, float dt) {
    AudioSource* source = engineSound_.Get();
    if (!source) return;
    const float pitch = VehicleEngine::Pitch(engine, rpm);
    float target;
    if (lowBattery && !reversing)
        target = 0.15f;
    else
        target = Mathf::Clamp(reversing ? Mathf::Abs(in.motor) : in.motor, 0.35f, 0.85f);
    // The ease closes a share of the remaining gap: at dt 0.02 it is a tenth, so volume 0.35
    // heading for 0.85 becomes 0.40.
    source->volume = Mathf::Lerp(source->volume, target, 5.0f * dt);
    source->pitch = Mathf::Lerp(source->pitch, pitch, 5.0f * dt);
    if (engineVoice_) {
        const float pedal = reversing ? Mathf::Abs(in.motor) : Mathf::Clamp01(in.motor);
        // Remembered so that FadeEngine can run the revs down from the last value heard.
        voiceRpm_ = rpm;
        engineVoice_->SetRpm(rpm);
        engineVoice_->SetThrottle(lowBattery ? pedal / 3.0f : pedal);
    }
}

void CarSounds::FadeEngine(float dt) {
    if (AudioSource* source = engineSound_.Get()) {
        // The share here is dt alone, a fifth of the rate in Engine, so the sound dies away
        // slowly.
        source->volume = Mathf::Lerp(source->volume, 0.0f, dt);
        source->pitch = Mathf::Lerp(source->pitch, 0.0f, dt);
    }
    if (engineVoice_) {
        voiceRpm_ = Mathf::Lerp(voiceRpm_, 0.0f, dt);
        engineVoice_->SetRpm(voiceRpm_);
        engineVoice_->SetThrottle(0.0f);
    }
}

void CarSounds::Skid(const CarWheels& wheels, float speed, float dt) {
    AudioSource* source = skidSound_.Get();
    if (!source) return;
    float slip = 0.0f;
    for (WheelCollider* w : {wheels.FrontLeftWheelCollider.Get(), wheels.FrontRightWheelCollider.Get(),
                             wheels.RearLeftWheelCollider.Get(), wheels.RearRightWheelCollider.Get()}) {
        WheelHit hit;
        if (!w || !w->GetGroundHit(hit)) continue;
        // Only slip beyond a threshold counts: forward slip 0.8 gives 0.3, and a wheel within both
        // limits gives a negative value that the Max below drops.
        float s = Mathf::Max(Mathf::Abs(hit.forwardSlip) - 0.5f, Mathf::Abs(hit.sidewaysSlip) - w->sidewaysFriction.extremumSlip);
        slip = Mathf::Max(slip, s);
    }
    // An excess slip of 0.3 gives volume 0.6, and 0.5 or more gives full volume.
    const float target = speed > 5.0f ? Mathf::Clamp01(slip * 2.0f) : 0.0f;
    source->volume = Mathf::Lerp(source->volume, target, 5.0f * dt);
    if (skidVoice_) skidVoice_->SetSlip(target);
}

void CarSounds::Horn() {
    AudioSource* horn = hornSound_.Get();
    if (!horn) return;
    if (horn->isPlaying())
        horn->Stop();
    else if (horn->clip)
        horn->Play();
}

void CarSounds::PlayOnce(Component& car, const std::string& name, AudioClip* clip) {
    VehicleSounds::PlayOnce(car, name, clip, kSoundMinDistance, 1.0f);
}

void CarSounds::PlayRandom(Component& car, const std::string& name, const std::vector<Ref<AudioClip>>& clips) {
    // The list size is the upper bound of the draw, so the index relies on Range leaving that
    // bound out. An empty list makes no draw and passes a null clip on.
    AudioClip* clip =
        clips.empty() ? nullptr : clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))].Get();
    PlayOnce(car, name, clip);
}

void CarSounds::PlayCrash(Component& car, const std::string& name, const std::vector<Ref<AudioClip>>& clips,
                          float impactSpeed) {
    // Leaving before the draw matches PlayRandom, which draws nothing for an empty list.
    if (clips.empty()) return;
    (void)Random::Range(0, static_cast<int>(clips.size()));  // the draw PlayRandom made; see the header
    AudioClip* clip = clips[static_cast<size_t>(VehicleSounds::CrashClipIndex(static_cast<int>(clips.size()), impactSpeed))].Get();
    VehicleSounds::PlayOnce(car, name, clip, kSoundMinDistance, VehicleSounds::CrashVolume(impactSpeed));
}
