#pragma once
// CarSounds: a player car's audio — the engine made from the revs, tyre squeal made from the
// wheels' slip, the horn, and the one-shot clips (engine start, gear shifts, crashes that
// follow the impact) — each a child source of the car (VehicleSounds), full volume within 5 m.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSoundGenerator.h"
#include "engine/audio/SkidSoundGenerator.h"
#include "engine/scene/Component.h"
#include "game/setup/DriverInput.h"
#include "game/setup/VehicleEngine.h"

#include <memory>
#include <string>
#include <vector>

struct CarWheels;

struct CarSoundSettings {
    engine::Ref<engine::AudioClip> engineClip;
    engine::Ref<engine::AudioClip> skidClip;
    engine::Ref<engine::AudioClip> hornClip;
    engine::Ref<engine::AudioClip> engineStartClip;
    std::vector<engine::Ref<engine::AudioClip>> crashClips;
    std::vector<engine::Ref<engine::AudioClip>> gearShiftingClips;
};

class CarSounds {
public:
    explicit CarSounds(const CarSoundSettings& settings) : settings_(settings) {}

    /// The engine, skid and horn sources; the engine and skid loops start playing when they
    /// have clips, the engine voiced for `engine`'s rpm range.
    void Start(engine::Component& car, const VehicleEngineSettings& engine);

    /// The engine sound eases (5 × dt) toward volume clamp(motor, 0.35, 0.85) (|motor| while
    /// reversing; 0.15 with a low battery, not reversing) and toward the pitch of `rpm`; its
    /// generator gets the rpm and the throttle (the pedal, a third of it with a low battery).
    void Engine(const DriverInput& in, bool lowBattery, bool reversing, const VehicleEngineSettings& engine, float rpm,
                float dt);
    /// The engine sound fades toward silence, pitch 0 and a stopped engine (at dt) while the car
    /// is disabled.
    void FadeEngine(float dt);
    /// The skid sound eases toward the loudest slip of the grounded wheels, silent at walking
    /// pace; the squeal's tone climbs with the slip.
    void Skid(const CarWheels& wheels, float speed, float dt);
    /// Starts the horn, or stops it when it is sounding.
    void Horn();

    /// Plays `clip` once on a new source named `name`; nothing without a clip.
    void PlayOnce(engine::Component& car, const std::string& name, engine::AudioClip* clip);
    /// Plays one of `clips` drawn at random (one Random::Range draw; none for an empty list).
    void PlayRandom(engine::Component& car, const std::string& name, const std::vector<engine::Ref<engine::AudioClip>>& clips);
    /// Plays a crash for an impact at `impactSpeed` m/s: the clip by its weight, the volume by
    /// the speed (VehicleSounds::CrashClipIndex, CrashVolume). Still one Random::Range draw, as
    /// PlayRandom makes, so the game's random stream does not depend on the sound.
    void PlayCrash(engine::Component& car, const std::string& name, const std::vector<engine::Ref<engine::AudioClip>>& clips,
                   float impactSpeed);

private:
    const CarSoundSettings& settings_;
    engine::Ref<engine::AudioSource> engineSound_;
    engine::Ref<engine::AudioSource> skidSound_;
    engine::Ref<engine::AudioSource> hornSound_;
    std::shared_ptr<engine::EngineSoundGenerator> engineVoice_;
    std::shared_ptr<engine::SkidSoundGenerator> skidVoice_;
    float voiceRpm_ = 0.0f;  ///< the rpm last given to the engine generator
};
