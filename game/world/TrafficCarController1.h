#pragma once
// TrafficCarController1: traffic car driver, variant 2 — rolls off backwards (−5 m/s along its
// forward axis), brake lights at 0.35 at night, hazard lights held at 0 while in control and
// blinking once per game second after a crash. Its default cap of −50 can never be reached
// from below (speed is never negative), so a template must give it a positive maximumSpeed
// for the car to drive. Everything else is TrafficCarDriver.

#include "game/world/TrafficCarDriver.h"

class TrafficCarController1 : public TrafficCarDriver {
    OVERTAKE_COMPONENT(TrafficCarController1)
public:
    TrafficCarController1() {
        maximumSpeed = -50.0f;
        speed = -10.0f;            // both overwritten before they are read
        defMaximumSpeed = -10.0f;
    }

protected:
    const Variant& variant() const override;
};
