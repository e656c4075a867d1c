#pragma once
// AINameTag: the name plate above an AI car. Every late tick it turns its forward axis
// towards `cam` (the intro camera during the intro, the gameplay camera after the reveal; the
// arena sets it); while cam is unset it stays as it is.

#include "engine/scene/Component.h"

class AINameTag : public engine::Component {
    OVERTAKE_COMPONENT(AINameTag)
public:
    engine::Ref<engine::Transform> cam;  ///< the camera the tag faces (run-time state, set by the arena)

    void LateUpdate() override;
};
