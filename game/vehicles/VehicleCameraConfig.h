#pragma once
// VehicleCameraConfig: how the chase camera frames this vehicle in free roam and arena
// scenes (the spawner copies these fields to the scene's VehicleCamera). No behaviour.

#include "engine/scene/Component.h"

class VehicleCameraConfig : public engine::Component {
    OVERTAKE_COMPONENT(VehicleCameraConfig)
public:
    float distance = 10.0f;  ///< metres behind the vehicle (setting)
    float height = 5.0f;     ///< metres above it (setting)
    bool reverseCam = true;  ///< the camera looks back while the vehicle reverses (setting)
};
