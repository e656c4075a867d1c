#pragma once
// SoundStateLabel: on a sound toggle button, its caption says whether the sound is on
// ("SOUND: ON" / "SOUND: OFF"), following the stored "PlayerVolume" (absent: on).

#include "engine/scene/Component.h"

class SoundStateLabel : public engine::Component {
    OVERTAKE_COMPONENT(SoundStateLabel)
public:
    void Update() override;
};
