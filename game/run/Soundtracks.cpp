/*
 * Plays the playlist by polling the audio source on each update: once it is silent, the next clip
 * is assigned and started.
 */
#include "game/run/Soundtracks.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"

using namespace engine;

Soundtracks* Soundtracks::Instance() { return engine::SceneInstance(_Instance); }

void Soundtracks::Awake() {
    source = GetComponent<AudioSource>();
    if (_Instance && _Instance.Get() != this) {
        sceneObject().world()->Destroy(&sceneObject());
        return;
    }
    _Instance = this;
}

void Soundtracks::Update() {
    if (!source || source->isPlaying() || !source->isActiveAndEnabled()) return;
    if (clips.empty()) return;
    // Keeps the lookup below in range should the list be shorter than the index expects.
    if (no < 0 || no >= static_cast<int>(clips.size())) no = 0;
    source->clip = clips[static_cast<size_t>(no)];
    source->Play();
    // With three clips the index runs 0, 1, 2, 0.
    no = (no + 1) % static_cast<int>(clips.size());
}

void Soundtracks::Reflect(TypeBuilder<Soundtracks>& t) { t.Field("clips", &Soundtracks::clips); }

OVERTAKE_REGISTER_COMPONENT(Soundtracks)
