/*
 * Keeps a canvas marker over the player by projecting the player's world position through the main
 * camera. Start looks up camera, player and parent canvas; LateUpdate repeats only the player
 * lookup while that reference is empty, then converts the viewport point to canvas units.
 */
#include "game/vehicles/Viewport.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/setup/Tags.h"

using namespace engine;

void Viewport::Reflect(TypeBuilder<Viewport>&) {}

OVERTAKE_REGISTER_COMPONENT(Viewport)

void Viewport::Start() {
    World& world = *sceneObject().world();
    if (SceneObject* cameraObject = world.FindWithTag(Tag::MainCamera))
        mainCamera = cameraObject->GetComponentInChildren<Camera>();
    player = world.FindWithTag(Tag::Player);
    wsRT = transform().parent();
}

void Viewport::LateUpdate() {
    if (!player) player = sceneObject().world()->FindWithTag(Tag::Player);  // spawned after the marker started
    Camera* camera = mainCamera.Get();
    Transform* canvas = wsRT.Get();
    if (!camera || !player || !canvas) return;
    const Vector3 v = camera->WorldToViewportPoint(player->transform().position());
    const Rect r = RectTransform::LocalRectOf(*canvas);
    // Shifts the 0..1 point so that its middle is the local origin: on a canvas 1920 wide, v.x =
    // 0.75 gives -960 + 1440 = 480.
    transform().SetLocalPosition({-0.5f * r.width + v.x * r.width, -0.5f * r.height + v.y * r.height, 0.0f});
}
