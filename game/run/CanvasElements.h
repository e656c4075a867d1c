#pragma once
// CanvasElements: marks the spot inside the gameplay HUD where near-miss labels appear.
// No fields, no behaviour: the player run looks the marker up once, on creation.

#include "engine/scene/Component.h"

class CanvasElements : public engine::Component {
    OVERTAKE_COMPONENT(CanvasElements)
};
