#pragma once
// GraphicsLevelLabel: a caption (the Text on its object or under it) that says the graphics
// level in use and whether the game picked it: "Graphics: Medium (auto)" (SavedQuality).

#include "engine/scene/Component.h"

class GraphicsLevelLabel : public engine::Component {
    OVERTAKE_COMPONENT(GraphicsLevelLabel)
public:
    void Update() override;
};
