#pragma once
// TrafficCarController: traffic car driver, variant 1 — rolls off forwards (+5 m/s), brake
// lights at 1.35 at night, hazard lights that only swell after a crash (they never dim again,
// not even after the reset). Everything else is TrafficCarDriver.

#include "game/world/TrafficCarDriver.h"

class TrafficCarController : public TrafficCarDriver {
    OVERTAKE_COMPONENT(TrafficCarController)
public:
    TrafficCarController() { maximumSpeed = 50.0f; }

protected:
    const Variant& variant() const override;
};
