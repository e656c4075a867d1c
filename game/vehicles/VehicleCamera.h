#pragma once
// VehicleCamera: the chase camera of a gameplay scene (on the object tagged "MainCamera"; the
// rendering Camera is on the same object or a child). It follows playerCar from behind and
// above, swings round to the car's rear while the car rolls backwards (reverseCam), widens
// the field of view with speed and leans with the car's sideways slide.
//
//  - Frame tick: lean (tiltAngle) and field of view, from the car body's velocity.
//    FOV = lerp(minimumFOV, maximumFOV, speed value / 150), speed value = |velocity| × 3.
//  - Late tick (after every frame tick, so it sees the car where it ended the frame): the
//    follow. Only yaw and height are damped; the distance behind the car is exact each frame.
//  - highwayCam: the camera stays on the road's centre line (x = 0) and keeps the rotation
//    the scene gave it while its distance and height are the scene's; a camera preset that
//    moves it (CamSettingsMy, ApplyPreset) tilts its pitch by as much as the line of sight to
//    the car turned, so the car stays where the scene framed it.
// With engine::ReducedMotion on (the player's option) the camera does not lean and the field of
// view widens to 40 % of the way to maximumFOV only.
// The spawner sets playerCar (and, per game type, distance, height, reverseCam).

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RigidBody;
}

class VehicleCamera : public engine::Component {
    OVERTAKE_COMPONENT(VehicleCamera)
public:
    engine::Ref<engine::Transform> playerCar;  ///< the followed vehicle (set by the spawner)
    engine::Ref<engine::RigidBody> playerRigid;  ///< its body, taken from playerCar
    float distance = 10.0f;        ///< metres behind the car, horizontally
    float height = 5.0f;           ///< metres above the car's origin
    float heightOffset = 0.75f;    ///< metres above the car's origin of the point looked at
    float heightDamping = 2.0f;    ///< height follow rate, per second
    float rotationDamping = 3.0f;  ///< yaw follow rate, per second
    float minimumFOV = 50.0f;      ///< degrees at rest
    float maximumFOV = 70.0f;      ///< degrees at a speed value of 150 and above
    float maximumTilt = 15.0f;     ///< kept for the scene data; the lean uses fixed bounds
    float tiltAngle = 0.0f;        ///< smoothed lean, degrees (run-time state)
    bool reverseCam = true;        ///< swing behind the car's rear while it rolls backwards
    bool highwayCam = false;       ///< highway variant: x = 0, rotation left as set

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// The rendering camera: on this object, else its first child camera.
    engine::Camera* ViewCamera() const;

    /// A chase preset of distance and height (metres). The highway camera, which keeps its
    /// scene framing on the centre line, takes it relative to the default preset instead:
    /// the default gives the scene's own distance and height, the others scale them alike.
    void ApplyPreset(float presetDistance, float presetHeight, float defaultDistance, float defaultHeight);

private:
    /// Degrees below the horizon of the line of sight to the point looked at.
    float SightPitch(float atDistance, float atHeight) const;
    /// The highway camera's framing as the scene set it (run-time state, taken on creation).
    engine::Vector3 sceneEuler_;
    float sceneDistance_ = 0.0f, sceneHeight_ = 0.0f;
};
