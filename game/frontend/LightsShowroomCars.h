#pragma once
// LightsShowroomCars: keeps its object (showroom-only lights and decorations) only in the main
// menu scene, build index 1; in any other scene the object switches itself off when first
// enabled.

#include "engine/scene/Component.h"

class LightsShowroomCars : public engine::Component {
    OVERTAKE_COMPONENT(LightsShowroomCars)
public:
    void Start() override;
};
