/*
 * Supplies the constants by which this driver differs; TrafficCarDriver reads them through
 * variant() in Start and SignalLights.
 */
#include "game/world/TrafficCarController.h"

#include "engine/data/Reflect.h"

const TrafficCarDriver::Variant& TrafficCarController::variant() const {
    static const Variant v{+5.0f, 1.35f, false};
    return v;
}

void TrafficCarController::Reflect(engine::TypeBuilder<TrafficCarController>& t) { t.Inherit<TrafficCarDriver>(); }

OVERTAKE_REGISTER_COMPONENT(TrafficCarController)
