// Camera projections: world to viewport and screen, field of view, rays, the main camera.

#include "engine/core/Mathf.h"
#include "tests/engine/render/RenderFixture.h"

#include <cmath>

using namespace engine;

namespace {

class CameraTest : public test::RenderTest {};

constexpr float kEps = 1e-4f;

TEST_F(CameraTest, PointStraightAheadLandsInTheViewportCentre) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 target;  // straight ahead of the camera
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 10},          // looking along +z
        {{5, 2, -3}, {0, 90, 0}, {25, 2, -3}, 20},       // yaw 90: +z turns to +x
        {{0, 10, 0}, {90, 0, 0}, {0, 4, 0}, 6},          // pitch 90: looking straight down
        {{1, 1, 1}, {20, 135, 30}, {}, 7.5f},            // any rotation, roll included
    };
    for (Case& c : cases) {
        Camera* cam = MakeCamera(c.position, c.euler);
        if (c.target == Vector3{}) c.target = c.position + cam->transform().forward() * c.distance;
        Vector3 v = cam->WorldToViewportPoint(c.target);
        EXPECT_NEAR(v.x, 0.5f, kEps);
        EXPECT_NEAR(v.y, 0.5f, kEps);
        EXPECT_NEAR(v.z, c.distance, 1e-3f);
        Vector3 s = cam->WorldToScreenPoint(c.target);
        EXPECT_NEAR(s.x, 640.0f, 0.01f);
        EXPECT_NEAR(s.y, 360.0f, 0.01f);
    }
}

TEST_F(CameraTest, FieldOfViewSetsHowFarFromTheCentreAPointShows) {
    // A point 1 m up and 1 m right at 10 m: y = 0.5 + 0.5 * 0.1 / tan(fov / 2), and x the
    // same divided by the 16:9 aspect. A wider view draws it nearer the centre.
    Camera* cam = MakeCamera({});
    const float aspect = 1280.0f / 720.0f;
    float previous = 1.0f;
    for (float fov : {30.0f, 50.0f, 60.0f, 70.0f, 90.0f}) {
        cam->fieldOfView = fov;
        Vector3 v = cam->WorldToViewportPoint({1, 1, 10});
        float t = std::tan(fov * 0.5f * Mathf::Deg2Rad);
        EXPECT_NEAR(v.y, 0.5f + 0.05f / t, kEps) << fov;
        EXPECT_NEAR(v.x, 0.5f + 0.05f / (t * aspect), kEps) << fov;
        EXPECT_LT(v.y, previous);
        previous = v.y;
    }
}

TEST_F(CameraTest, ViewportCornersAndPointsBehind) {
    Camera* cam = MakeCamera({});
    cam->fieldOfView = 90.0f;  // tan 45 = 1: the top edge at 10 m is 10 m up
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 10, 10}).y, 1.0f, kEps);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, -10, 10}).y, 0.0f, kEps);
    EXPECT_NEAR(cam->WorldToViewportPoint({-10 * 1280.0f / 720.0f, 0, 10}).x, 0.0f, kEps);
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f);  // behind: negative depth
}

TEST_F(CameraTest, ViewportRectMapsToItsPartOfTheScreen) {
    Camera* cam = MakeCamera({});
    cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};  // lower-right quarter
    Vector3 s = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 960.0f, 0.01f);
    EXPECT_NEAR(s.y, 180.0f, 0.01f);
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, kEps);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    Camera* cam = MakeCamera({3, 2, -8}, {15, 30, 0});
    cam->fieldOfView = 55.0f;
    for (Vector3 p : {Vector3{3, 1, 5}, Vector3{-4, 6, 20}, Vector3{10, 0, 0}}) {
        Vector3 v = cam->WorldToViewportPoint(p);
        Vector3 back = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(Vector3::Distance(back, p), 0.0f, 1e-3f);
        Vector3 screen = cam->WorldToScreenPoint(p);
        Ray ray = cam->ScreenPointToRay(screen);
        // The ray passes through the point: the point's offset from the origin is along the ray.
        Vector3 toPoint = p - ray.origin;
        EXPECT_NEAR(Vector3::Angle(toPoint, ray.direction), 0.0f, 0.05f);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, kEps);
    }
    Ray centre = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(Vector3::Angle(centre.direction, cam->transform().forward()), 0.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(centre.origin, cam->transform().position()), cam->nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, ProjectionFollowsTheHeadlessScreenSize) {
    Screen::SetHeadlessSize(800, 800);
    Camera* cam = MakeCamera({});
    cam->fieldOfView = 90.0f;
    EXPECT_NEAR(cam->WorldToViewportPoint({10, 0, 10}).x, 1.0f, kEps);  // square: x spans like y
    EXPECT_EQ(Screen::width(), 800);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheDeepestEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* low = MakeCamera({}, {}, "Low");
    Camera* high = MakeCamera({}, {}, "High");
    high->depth = 5;
    EXPECT_EQ(Camera::main(), high);
    low->sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), low);
    low->SetEnabled(false);
    EXPECT_EQ(Camera::main(), high);
    high->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    low->SetEnabled(true);
    high->sceneObject().SetActive(true);
    EXPECT_EQ(render->CamerasInDepthOrder(), (std::vector<Camera*>{low, high}));
}

}  // namespace
