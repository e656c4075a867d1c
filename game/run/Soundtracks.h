#pragma once
// Soundtracks: the music player. Its audio source is the one source that the pause menu and
// the end of a run leave playing (they recognise it by this component).
//
// Every frame tick, when its source is active and enabled and has stopped, the next clip of
// the playlist starts; the list wraps round. A source that is switched off does not advance.
// The first clip is the scene's own track when the list has it (SceneTrack): the arena's in
// arena mode, the night's in a night scene, the day's otherwise.
// A second Soundtracks while a living one exists destroys its own object at creation.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

#include <vector>

class Soundtracks : public engine::Component {
    OVERTAKE_COMPONENT(Soundtracks)
public:
    static inline engine::Ref<Soundtracks> _Instance;
    /// The stored instance, or the one found in the scene (then stored).
    static Soundtracks* Instance();

    std::vector<engine::Ref<engine::AudioClip>> clips;  ///< the playlist, played in order (setting)

    void Awake() override;
    void Update() override;

    /// The name of the track the current scene opens with.
    static const char* SceneTrack();

private:
    /// Index in clips of the scene's track, or 0.
    int SceneTrackIndex() const;

    engine::Ref<engine::AudioSource> source;  ///< the own audio source (run-time state)
    int no = 0;                               ///< index of the next clip (run-time state)
    bool started_ = false;                    ///< the first clip was chosen (run-time state)
};
