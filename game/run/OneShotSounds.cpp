/*
 * Gives each sound its own short-lived object, so sounds started close together overlap instead of
 * cutting each other off.
 */
#include "game/run/OneShotSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/run/RunVehicle.h"
#include "game/setup/GameRules.h"

using namespace engine;

void OneShotSounds::Play(AudioClip* clip) const {
    // Callers hand over the HUD's clip settings unchecked, so an unset clip just stays silent.
    if (!clip) return;
    World& world = vehicle_.world();
    SceneObject* sound = world.CreateObject(clip->name(), &vehicle_.Object().transform());
    sound->transform().SetLocalPosition(Vector3::Zero());
    AudioSource* source = sound->AddComponent<AudioSource>();
    source->playOnAwake = false;  // re-enabled after a pause, it must not start over
    source->spatialBlend = 0.0f;
    source->volume = Volume;
    source->clip = clip;
    source->Play();
    world.Destroy(sound, GameRules::WaitForRealSeconds(clip->length()));
}
