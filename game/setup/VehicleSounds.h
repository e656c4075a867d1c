#pragma once
// VehicleSounds: the audio sources a vehicle makes for itself — each a child scene object of
// the vehicle, at its position, fully 3D (spatial blend 1), not playing on its own.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSoundGenerator.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace VehicleSounds {

/// A source named `name` under `owner`'s object; nullptr outside a world.
engine::AudioSource* Create(engine::Component& owner, const std::string& name, engine::AudioClip* clip,
                            float minDistance, float volume, bool loop);

/// Plays `clip` once on a new source that removes itself when the clip has ended; the source,
/// or nullptr without a clip.
engine::AudioSource* PlayOnce(engine::Component& owner, const std::string& name, engine::AudioClip* clip, float minDistance,
              float volume);

/// Gives `source` an engine generator voiced after its clip's variant number (EngineLoop,
/// EngineLoop2, ...: each model its own resonances) and the engine's top rpm; the generator, or
/// nullptr without a source. The clip stays as the source's name for the sound.
std::shared_ptr<engine::EngineSoundGenerator> AttachEngine(engine::AudioSource* source, float maxRpm);

/// Which of `count` crash clips (lightest first) an impact at `impactSpeed` m/s plays:
/// below 9 m/s the first, below 16 the second, above that the last.
int CrashClipIndex(int count, float impactSpeed);
/// Volume of a crash at `impactSpeed` m/s: 0.45 at the crash threshold (5) up to 1 at 20.
float CrashVolume(float impactSpeed);

}  // namespace VehicleSounds
