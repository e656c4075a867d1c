#pragma once
// WheelRotator: turns its object at a constant rate, `angularVelocity` degrees per second
// about x, y and z, in its own axes (or the world's).

#include "engine/scene/Component.h"

class WheelRotator : public engine::Component {
    OVERTAKE_COMPONENT(WheelRotator)
public:
    engine::Vector3 angularVelocity;               ///< degrees per second (setting)
    engine::Space space = engine::Space::Self;     ///< (setting)

    void Update() override;
};
