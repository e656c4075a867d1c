/*
 * Builds 3D audio sources as child objects of a vehicle, either left for the caller to manage or
 * played once and scheduled for removal.
 */
#include "game/setup/VehicleSounds.h"

#include "game/setup/GameRules.h"
#include "engine/scene/World.h"

using namespace engine;

namespace VehicleSounds {

AudioSource* Create(Component& owner, const std::string& name, AudioClip* clip, float minDistance, float volume,
                    bool loop) {
    World* world = owner.sceneObject().world();
    if (!world) return nullptr;
    SceneObject* o = world->CreateObject(name, &owner.transform());
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->loop = loop;
    source->spatialBlend = 1.0f;
    source->minDistance = minDistance;
    return source;
}

AudioSource* PlayOnce(Component& owner, const std::string& name, AudioClip* clip, float minDistance, float volume) {
    // Checked before Create, so a missing clip leaves no silent child object behind.
    if (!clip) return nullptr;
    AudioSource* source = Create(owner, name, clip, minDistance, volume, false);
    if (!source) return nullptr;
    source->Play();
    // Destroys the whole child object, not just the source, so callers must not hold the returned
    // pointer beyond the clip's end.
    Destroy(&source->sceneObject(), GameRules::WaitForRealSeconds(clip->length()));
    return source;
}

}  // namespace VehicleSounds
