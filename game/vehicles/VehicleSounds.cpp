/*
 * Makes audio sources for an owner component, each on its own new child object, so that sounds do
 * not share settings. PlayOnce builds on Create and adds the start and a timed removal; both
 * return null when the owner has no world.
 */
#include "game/vehicles/VehicleSounds.h"

#include "engine/core/Time.h"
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
    if (!clip) return nullptr;
    AudioSource* source = Create(owner, name, clip, minDistance, volume, false);
    if (!source) return nullptr;
    source->Play();
    // The clip plays in real time; the removal waits in scaled time.
    const float scale = Time::timeScale() > 0.0f ? Time::timeScale() : 1.0f;
    // A 2 s clip at time scale 0.5 gets a delay of 1 scaled second, which lasts 2 real seconds.
    Destroy(&source->sceneObject(), clip->length() * scale);
    return source;
}

}  // namespace VehicleSounds
