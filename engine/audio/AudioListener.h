#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Sources are heard
// relative to the most recently enabled active listener; with none, nothing is heard (one
// warning), though play positions still advance.
//
// Two switches for all sound, kept across scene loads and reset when a new world starts:
//   - the global volume (SetVolume, 0..1): 0 silences every source, music included;
//   - the global pause flag: while set, every source without ignoreListenerPause is frozen
//     (silent, its position held, still "playing"), so a pause menu can keep the music.

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
    OVERTAKE_COMPONENT(AudioListener)
public:
    static void SetVolume(float v);
    static float volume() { return volume_; }
    static inline bool pause = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline float volume_ = 1.0f;
};

}  // namespace engine
