/*
 * Holds data only: registers the zone's target speed as a field.
 */
#include "game/arena/BrakeZone.h"

#include "engine/data/Reflect.h"

void BrakeZone::Reflect(engine::TypeBuilder<BrakeZone>& t) { t.Field("targetSpeed", &BrakeZone::targetSpeed); }

OVERTAKE_REGISTER_COMPONENT(BrakeZone)
