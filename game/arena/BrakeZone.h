#pragma once
// BrakeZone: a trigger volume of the arena in which AI cars brake down to targetSpeed (a
// speed value, |velocity| × 3). The AI driver reads it while it stays inside; the volume's
// object carries the tag "BrakeZone", which releases the brake on the way out.

#include "engine/scene/Component.h"

class BrakeZone : public engine::Component {
    OVERTAKE_COMPONENT(BrakeZone)
public:
    float targetSpeed = 50.0f;  ///< speed value at and above which a car inside brakes fully (setting)
};
