/*
 * Hands TrafficCarDriver this driver's constants from one shared static, so the returned reference
 * stays valid after the call.
 */
#include "game/world/TrafficCarController1.h"

#include "engine/data/Reflect.h"

const TrafficCarDriver::Variant& TrafficCarController1::variant() const {
    static const Variant v{-5.0f, 0.35f, true};
    return v;
}

void TrafficCarController1::Reflect(engine::TypeBuilder<TrafficCarController1>& t) { t.Inherit<TrafficCarDriver>(); }

OVERTAKE_REGISTER_COMPONENT(TrafficCarController1)
