/*
 * Follows a vehicle in two steps per frame. Update refreshes the body reference, smooths the lean
 * and sets the field of view; LateUpdate then places and turns the camera using that body and
 * lean. The follow keeps no yaw or height of its own: each late tick damps from the transform's
 * current values, so whatever else moves the camera becomes the new starting point.
 */
#include "game/vehicles/VehicleCamera.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/ReducedMotion.h"
#include "engine/render/Camera.h"
#include "game/setup/GameEffects.h"
#include "game/setup/GameRules.h"

using namespace engine;

namespace {
constexpr float kFullFovSpeedValue = 150.0f;
constexpr float kReverseSwingSpeedValue = -2.0f;  // forward speed value below this swings the view
constexpr float kMaxLeanTarget = 35.0f;           // degrees
constexpr float kMaxRoll = 10.0f;                 // degrees
constexpr float kReducedFovWidening = 0.4f;       // share of the FOV widening kept with reduced motion
}  // namespace

void VehicleCamera::Awake() {
    // ApplyPreset overwrites distance and height, so the scene's values are saved here first;
    // presets and the highway pitch are both measured against them.
    sceneEuler_ = transform().eulerAngles();
    sceneDistance_ = distance;
    sceneHeight_ = height;
}

float VehicleCamera::SightPitch(float atDistance, float atHeight) const {
    // Distance 10, height 5 and offset 0.75 give atan2(4.25, 10), about 23 degrees. The lower
    // bound keeps a zero or negative distance from turning the line of sight backwards.
    return Mathf::Atan2(atHeight - heightOffset, Mathf::Max(atDistance, 0.01f)) * Mathf::Rad2Deg;
}

void VehicleCamera::ApplyPreset(float presetDistance, float presetHeight, float defaultDistance, float defaultHeight) {
    // Scaling starts from the saved scene values, so presets applied in turn don't accumulate:
    // scene distance 8, preset 15 and default 10 give 12. The checks on the defaults also keep the
    // divisions from dividing by zero.
    if (highwayCam && defaultDistance > 0.0f && defaultHeight > 0.0f) {
        distance = sceneDistance_ * presetDistance / defaultDistance;
        height = sceneHeight_ * presetHeight / defaultHeight;
    } else {
        distance = presetDistance;
        height = presetHeight;
    }
}

void VehicleCamera::Start() {
    if (playerCar) playerRigid = playerCar->sceneObject().GetComponent<RigidBody>();
}

Camera* VehicleCamera::ViewCamera() const {
    if (Camera* own = GetComponent<Camera>()) return own;
    return GetComponentInChildren<Camera>(true);
}

void VehicleCamera::Update() {
    if (!playerCar) return;
    RigidBody* body = playerCar->sceneObject().GetComponent<RigidBody>();
    if (playerRigid.Get() != body) playerRigid = body;  // the target was changed
    if (!body) return;

    Vector3 velocity = body->velocity();
    Vector3 local = playerCar->InverseTransformDirection(velocity);
    // Two degrees per m/s of sideways speed, leaning against the slide: 5 m/s to the right aims
    // for -10, and the bound is reached at 17.5 m/s.
    float leanTarget = Mathf::Clamp(-2.0f * local.x, -kMaxLeanTarget, kMaxLeanTarget);
    tiltAngle = Mathf::Lerp(tiltAngle, leanTarget, 2.0f * Time::deltaTime());

    // Reduced motion: the view widens less with speed and shows no streaks (the lean is left
    // out in the late tick).
    const float widest = ReducedMotion::On() ? Mathf::Lerp(minimumFOV, maximumFOV, kReducedFovWidening) : maximumFOV;
    if (Camera* cam = ViewCamera()) {
        // At a speed value of 75 the share is 0.5, so the default 50 to 70 degree range gives 60;
        // with reduced motion the widest view is 58 and the result 54.
        const float share = GameRules::SpeedValue(velocity) / kFullFovSpeedValue;
        cam->fieldOfView = Mathf::Lerp(minimumFOV, widest, share);
        GameEffects::SpeedStreaks(*cam, share);
    }
}

void VehicleCamera::LateUpdate() {
    if (!playerCar || !playerRigid) return;
    const float dt = Time::deltaTime();
    Transform& car = *playerCar;
    Transform& self = transform();
    const Vector3 carPosition = car.position();

    float forwardSpeed = car.InverseTransformDirection(playerRigid->velocity()).z;
    float wantedYaw = car.eulerAngles().y;
    float wantedHeight = carPosition.y + height;
    // The threshold lies below zero so that standing still or a slight roll backwards doesn't flip
    // the view.
    if (GameRules::SpeedValue(forwardSpeed) < kReverseSwingSpeedValue && reverseCam) wantedYaw += 180.0f;

    // LerpAngle takes the short way round, so going from 350 to 10 degrees turns 20 and not 340.
    // At 60 frames per second the default rate closes about 5 % of the gap per frame.
    float yaw = Mathf::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    float currentHeight = Mathf::Lerp(self.position().y, wantedHeight, heightDamping * dt);

    Vector3 position = carPosition - (Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::Forward()) * distance;
    self.SetPosition({highwayCam ? 0.0f : position.x, currentHeight, position.z});

    if (highwayCam) {
        // The difference of two sight pitches is added to the scene's own pitch: moving from
        // distance 10 to 20 at height 5 lowers the sight line from about 23 to 12 degrees, so the
        // camera tilts up by 11.
        if (distance != sceneDistance_ || height != sceneHeight_)
            self.SetEulerAngles({sceneEuler_.x + SightPitch(distance, height) - SightPitch(sceneDistance_, sceneHeight_),
                                 sceneEuler_.y, sceneEuler_.z});
    } else {
        self.LookAt(carPosition + Vector3{0.0f, heightOffset, 0.0f});
        Vector3 look = self.eulerAngles();
        // LookAt has just set the whole rotation, so roll is put in afterwards with pitch and yaw
        // kept. The lean may reach 35 degrees, but a tiltAngle of 20 still shows as 10.
        const float roll = ReducedMotion::On() ? 0.0f : Mathf::Clamp(tiltAngle, -kMaxRoll, kMaxRoll);
        self.SetEulerAngles({look.x, look.y, roll});
    }
}

void VehicleCamera::Reflect(TypeBuilder<VehicleCamera>& t) {
    t.Field("playerCar", &VehicleCamera::playerCar)
        .Field("playerRigid", &VehicleCamera::playerRigid)
        .Field("distance", &VehicleCamera::distance)
        .Field("height", &VehicleCamera::height)
        .Field("heightOffset", &VehicleCamera::heightOffset)
        .Field("heightDamping", &VehicleCamera::heightDamping)
        .Field("rotationDamping", &VehicleCamera::rotationDamping)
        .Field("minimumFOV", &VehicleCamera::minimumFOV)
        .Field("maximumFOV", &VehicleCamera::maximumFOV)
        .Field("maximumTilt", &VehicleCamera::maximumTilt)
        .Field("reverseCam", &VehicleCamera::reverseCam)
        .Field("highwayCam", &VehicleCamera::highwayCam);
}

OVERTAKE_REGISTER_COMPONENT(VehicleCamera)
