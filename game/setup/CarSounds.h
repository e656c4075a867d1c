#pragma once
// CarSounds: a player car's audio — the looping engine and skid sources, the horn, and the
// one-shot clips (engine start, gear shifts, crashes) — each a child source of the car
// (VehicleSounds), full volume within 5 m.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "game/setup/DriverInput.h"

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

    /// The engine, skid and horn sources; the two loops start playing when they have clips.
    void Start(engine::Component& car);

    /// The engine sound eases (5 × dt) toward volume clamp(motor, 0.35, 0.85) (|motor| while
    /// reversing; 0.15 with a low battery, not reversing) and toward `pitch`.
    void Engine(const DriverInput& in, bool lowBattery, bool reversing, float pitch, float dt);
    /// The engine sound fades toward silence and pitch 0 (at dt) while the car is disabled.
    void FadeEngine(float dt);
    /// The skid sound eases toward the loudest slip of the grounded wheels, silent at walking pace.
    void Skid(const CarWheels& wheels, float speed, float dt);
    /// Starts the horn, or stops it when it is sounding.
    void Horn();

    /// Plays `clip` once on a new source named `name`; nothing without a clip.
    void PlayOnce(engine::Component& car, const std::string& name, engine::AudioClip* clip);
    /// Plays one of `clips` drawn at random (one Random::Range draw; none for an empty list).
    void PlayRandom(engine::Component& car, const std::string& name, const std::vector<engine::Ref<engine::AudioClip>>& clips);

private:
    const CarSoundSettings& settings_;
    engine::Ref<engine::AudioSource> engineSound_;
    engine::Ref<engine::AudioSource> skidSound_;
    engine::Ref<engine::AudioSource> hornSound_;
};
