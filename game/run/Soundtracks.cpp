/*
 * Plays the music clips in list order, beginning with the one that suits the scene. Awake keeps a
 * single instance; Update starts the next clip once the source has stopped.
 */
#include "game/run/Soundtracks.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/setup/GameScene.h"

using namespace engine;

Soundtracks* Soundtracks::Instance() { return engine::SceneInstance(_Instance); }

void Soundtracks::Awake() {
    source = GetComponent<AudioSource>();
    // A later copy destroys its whole object and leaves the first one registered.
    if (_Instance && _Instance.Get() != this) {
        sceneObject().world()->Destroy(&sceneObject());
        return;
    }
    _Instance = this;
}

void Soundtracks::Update() {
    if (!source || source->isPlaying() || !source->isActiveAndEnabled()) return;
    if (clips.empty()) return;
    // The scene's track is looked up once, at the first playback.
    if (!started_) {
        no = SceneTrackIndex();
        started_ = true;
    }
    if (no < 0 || no >= static_cast<int>(clips.size())) no = 0;
    source->clip = clips[static_cast<size_t>(no)];
    source->Play();
    // With three clips the index runs 0, 1, 2, then 0 again.
    no = (no + 1) % static_cast<int>(clips.size());
}

const char* Soundtracks::SceneTrack() {
    GameScene* scene = GameScene::Instance();
    // Tested before the time of day, so an arena at night still gets "MusicArena".
    if (scene && scene->_gameType == GameScene::GameType::arenaMode) return "MusicArena";
    if (scene && scene->_dayType == GameScene::DayType::night) return "MusicNight";
    return "MusicDay";
}

int Soundtracks::SceneTrackIndex() const {
    const std::string track = SceneTrack();
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && clips[i]->name() == track) return static_cast<int>(i);
    return 0;
}

void Soundtracks::Reflect(TypeBuilder<Soundtracks>& t) { t.Field("clips", &Soundtracks::clips); }

OVERTAKE_REGISTER_COMPONENT(Soundtracks)
