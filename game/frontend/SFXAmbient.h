#pragma once
// SFXAmbient: night ambience — a wolf call every 100 s and an owl call every 140 s of game
// time. The test is on whole seconds, so a source is started again in every frame of the
// second that matches (from 100 s to 101 s, and so on; both at once at 700 s).

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class SFXAmbient : public engine::Component {
    OVERTAKE_COMPONENT(SFXAmbient)
public:
    engine::Ref<engine::AudioSource> wolf;  ///< (setting)
    engine::Ref<engine::AudioSource> owl;   ///< (setting)

    void Update() override;
};
