/*
 * Turns its object around vehicleRoot by x on each update, whether x was steered by a finger or
 * eased to the idle rate.
 */
#include "game/vehicles/CameraRotator.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

void CameraRotator::Reflect(TypeBuilder<CameraRotator>& t) {
    t.Field("vehicleRoot", &CameraRotator::vehicleRoot)
        .Field("cameraRotateSpeed", &CameraRotator::cameraRotateSpeed)
        .Field("y", &CameraRotator::y);
}

OVERTAKE_REGISTER_COMPONENT(CameraRotator)

void CameraRotator::Update() {
    const float dt = Time::deltaTime();
    Camera* camera = Camera::main();
    if (Input::touchCount() == 1) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Moved) {
            // The drag is capped at 2 either way before scaling, so at speed 5 the target is at
            // most 10. At dt = 0.02, x closes 6% of the gap.
            x = Mathf::Lerp(x, Mathf::Clamp(touch.deltaPosition.x, -2.0f, 2.0f) * cameraRotateSpeed, 3.0f * dt);
            if (camera) {
                camera->fieldOfView = Mathf::Clamp(camera->fieldOfView, 50.0f, 60.0f);
                camera->fieldOfView = Mathf::Lerp(camera->fieldOfView, 50.0f, dt);
            }
        }
    } else {
        // Two or more touches also land here; a single resting finger changes nothing, so x holds
        // its last rate.
        x = Mathf::Lerp(x, cameraRotateSpeed * 0.02f, 3.0f * dt);
        if (camera) camera->fieldOfView = Mathf::Lerp(camera->fieldOfView, 60.0f, dt);
    }
    if (Transform* root = vehicleRoot.Get()) transform().RotateAround(root->position(), Vector3::Up(), x);
}
