#pragma once
// CameraRotator: orbits its object (a showroom camera) about the world up axis through
// `vehicleRoot`. One finger dragging sideways steers the orbit (a drag of 2 pixels or more
// per frame asks for 2 × cameraRotateSpeed degrees per frame) and zooms in toward a field of
// view of 50; without a single touch the orbit eases to a slow idle turn (0.02 ×
// cameraRotateSpeed degrees per frame) and the view eases back to 60.

#include "engine/scene/Component.h"

class CameraRotator : public engine::Component {
    OVERTAKE_COMPONENT(CameraRotator)
public:
    engine::Ref<engine::Transform> vehicleRoot;  ///< what the camera orbits (setting)
    float cameraRotateSpeed = 5.0f;              ///< degrees per frame per pixel of drag (setting)
    float x = 0.0f;  ///< current orbit rate, degrees per frame (run-time state)
    float y = 0.0f;  ///< kept for scene data; not read

    void Update() override;
};
