#pragma once
// SceneReset: a trigger volume that restarts the game from its first scene (build index 0)
// when an object tagged "AI" enters it. The player and everything else are ignored.

#include "engine/scene/Component.h"

class SceneReset : public engine::Component {
    OVERTAKE_COMPONENT(SceneReset)
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
