// The showroom camera's orbit and the screen marker over the player, on the real engine.

#include "engine/core/Mathf.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicles/CameraRotator.h"
#include "game/vehicles/Viewport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks two components by building small scenes in code, stepping them frame by frame and reading
// the result from transforms and public fields. The orbit test injects each touch before the
// frames that are to see it, so one drag can be followed through rate, yaw, zoom and position. The
// marker test moves the tagged player and compares the marker's local position with the size of
// the canvas it sits on.
constexpr float kFrame = 0.02f;

// The world is a member, so the raw pointers beside it stay usable only as long as the Orbit
// itself lives. The car stays at the origin, which puts the camera 8 m from the orbit's axis at
// height 2.
struct Orbit {
    test::TestWorld t;
    SceneObject* camera = nullptr;
    CameraRotator* rotator = nullptr;
    Camera* view = nullptr;

    Orbit() {
        SceneObject* car = t.world.CreateObject("Showroom Car");
        camera = t.world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0.0f, 2.0f, -8.0f});
        view = camera->AddComponent<Camera>();
        view->fieldOfView = 60.0f;
        rotator = camera->AddComponent<CameraRotator>();
        rotator->vehicleRoot = &car->transform();
    }
    float Yaw() const { return camera->transform().eulerAngles().y; }
};

TEST(CameraRotatorTest, ADragSteersTheOrbitAndIdleTurnsSlowly) {
    Orbit o;
    InputSystem* input = InputSystem::Current();
    input->InjectTouch(0, TouchPhase::Began, {400, 300});
    o.t.Frames(1, kFrame);
    EXPECT_FLOAT_EQ(o.rotator->x, 0.0f) << "a finger at rest changes nothing";

    // A drag of 10 pixels in one frame asks for 2 × speed (the drag is clamped to 2 pixels).
    input->InjectTouch(0, TouchPhase::Moved, {410, 300});
    const float yawBefore = o.Yaw();
    o.t.Frames(1, kFrame);
    // With the speed of 5 implied by the idle rate below, the drag asks for 10 and one frame
    // covers 3 × 0.02 = 6 % of the way from 0, so x becomes 0.6.
    const float expected = Mathf::Lerp(0.0f, 2.0f * o.rotator->cameraRotateSpeed, 3.0f * kFrame);
    EXPECT_NEAR(o.rotator->x, expected, 1e-5f);
    EXPECT_NEAR(Mathf::DeltaAngle(yawBefore, o.Yaw()), expected, 1e-3f) << "turns by x degrees about the car";
    EXPECT_LT(o.view->fieldOfView, 60.0f) << "the drag zooms in toward 50";
    // Measured from the point above the car at the camera's own height, so a change of either
    // radius or height would show.
    EXPECT_NEAR((o.camera->transform().position() - Vector3{0, 2, 0}).Magnitude(), 8.0f, 1e-3f) << "on its circle";

    // Released: the rate eases to the idle 0.02 × speed (0.1 degree a frame) and the view to 60.
    input->InjectTouch(0, TouchPhase::Ended, {410, 300});
    // 400 frames are 8 s; at 6 % a frame nothing measurable is left of the drag's rate.
    o.t.Frames(400, kFrame);
    EXPECT_NEAR(o.rotator->x, 0.02f * o.rotator->cameraRotateSpeed, 1e-3f);
    EXPECT_NEAR(o.view->fieldOfView, 60.0f, 0.1f);
}

TEST(ViewportTest, TheMarkerSitsOverThePlayerOnTheGameplayCanvas) {
    test::TestWorld t;
    SceneObject* camera = t.world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>();
    SceneObject* player = t.world.CreateObject("Car");
    player->SetTag("Player");

    SceneObject* canvas = t.world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* gameplay = t.world.CreateObject("GameplayCanvas", &canvas->transform());
    auto* rect = gameplay->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make this rect fill its parent, so its width
    // is the whole canvas width used below.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    SceneObject* marker = t.world.CreateObject("Marker", &gameplay->transform());
    marker->AddComponent<RectTransform>();
    marker->AddComponent<Viewport>();

    t.Frames(2);
    Vector3 at = marker->transform().localPosition();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);

    // Half-way to the right edge of the view: a quarter of the canvas right of the centre.
    Camera* view = camera->GetComponent<Camera>();
    // Depth 10 equals the camera's distance from the origin, so the player moves only sideways.
    // Viewport x 0.75 is 0.25 past the centre, hence 0.25 × width.
    player->transform().SetPosition(view->ViewportToWorldPoint({0.75f, 0.5f, 10.0f}));
    t.Frames(1);
    const Rect r = RectTransform::LocalRectOf(gameplay->transform());
    EXPECT_NEAR(marker->transform().localPosition().x, 0.25f * r.width, 0.5f);
    EXPECT_NEAR(marker->transform().localPosition().y, 0.0f, 0.5f);
}

}  // namespace
