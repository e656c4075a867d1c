/*
 * Publishes three camera framing values to the reflection system under their field names and
 * registers the component; it has no per-frame work.
 */
#include "game/vehicles/VehicleCameraConfig.h"

#include "engine/data/Reflect.h"

using namespace engine;

void VehicleCameraConfig::Reflect(TypeBuilder<VehicleCameraConfig>& t) {
    t.Field("distance", &VehicleCameraConfig::distance)
        .Field("height", &VehicleCameraConfig::height)
        .Field("reverseCam", &VehicleCameraConfig::reverseCam);
}

OVERTAKE_REGISTER_COMPONENT(VehicleCameraConfig)
