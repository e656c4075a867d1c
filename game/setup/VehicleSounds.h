#pragma once
// VehicleSounds: the audio sources a vehicle makes for itself — each a child scene object of
// the vehicle, at its position, fully 3D (spatial blend 1), not playing on its own.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

#include <string>

namespace VehicleSounds {

/// A source named `name` under `owner`'s object; nullptr outside a world.
engine::AudioSource* Create(engine::Component& owner, const std::string& name, engine::AudioClip* clip,
                            float minDistance, float volume, bool loop);

/// Plays `clip` once on a new source that removes itself when the clip has ended; the source,
/// or nullptr without a clip.
engine::AudioSource* PlayOnce(engine::Component& owner, const std::string& name, engine::AudioClip* clip, float minDistance,
              float volume);

}  // namespace VehicleSounds
