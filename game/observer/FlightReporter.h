#pragma once
// FlightReporter: tells a headless run how the helicopter flies. Every `interval` seconds of
// game time it writes one line to the log — time, altitude, climb rate, heading, pitch and roll, throttle and
// whether the engine runs — and keeps the end of the flight in the run's summary:
//   "flight altitude"      metres (ChopperController.altitude)
//   "flight top altitude"  the highest altitude seen
//   "flight heading"       yaw in degrees, 0..360
//   "flight engine"        "off", "booting" or "running"
// It finds the helicopter by the tag "Player" and does nothing while there is none (or the
// player's vehicle is a car).

#include "engine/scene/Component.h"

class ChopperController;

class FlightReporter : public engine::Component {
    OVERTAKE_COMPONENT(FlightReporter)
public:
    float interval = 0.5f;  ///< seconds of game time between log lines (setting)

    void LateUpdate() override;

private:
    // Run-time state.
    engine::Ref<ChopperController> chopper_;
    float nextLine_ = 0.0f;
    float topAltitude_ = -1e9f;
};
