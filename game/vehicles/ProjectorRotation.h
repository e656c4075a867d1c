#pragma once
// ProjectorRotation: keeps a projector under a vehicle looking straight down and turning with
// the vehicle: every frame its rotation is (90°, yaw of the topmost object above it, 0°).

#include "engine/scene/Component.h"

class ProjectorRotation : public engine::Component {
    OVERTAKE_COMPONENT(ProjectorRotation)
public:
    void Update() override;
};
