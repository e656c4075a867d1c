// The chase camera and its presets on the real engine: a car body without gravity, moved
// only by the velocity a case gives it, and a camera that follows it.

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/vehicles/CamSettingsMy.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

class VehicleCameraTest : public ::testing::Test {
protected:
    /// A car at `position` with yaw `yaw` moving at `velocity` (own axes) for good, and the
    /// chase camera following it from the default distance 10 / height 5.
    void Build(Vector3 position, float yaw, Vector3 localVelocity) {
        World& w = t.world();
        SceneObject* carObject = w.CreateObject("Car");
        carObject->transform().SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
        carObject->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.0f};
        body = carObject->AddComponent<RigidBody>();
        body->useGravity = false;
        body->mass = 1200.0f;
        body->SetVelocity(carObject->transform().TransformDirection(localVelocity));
        car = &carObject->transform();

        SceneObject* camObject = w.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition(position - Vector3::Forward() * 10.0f + Vector3::Up() * 5.0f);
        view = camObject->AddComponent<Camera>();
        cam = camObject->AddComponent<VehicleCamera>();
        cam->playerCar = car;
    }

    test::GameWorld t;
    Transform* car = nullptr;
    RigidBody* body = nullptr;
    Camera* view = nullptr;
    VehicleCamera* cam = nullptr;
};

TEST_F(VehicleCameraTest, FieldOfViewGrowsWithSpeedValueUpTo150) {
    struct Case {
        float speedValue;  // |velocity| × 3
        float fov;
    };
    const Case cases[] = {{0, 50}, {75, 60}, {150, 70}, {200, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedValue);
        t.world().UnloadSceneObjects();
        Build({0, 0, 0}, 30.0f, {0, 0, c.speedValue / 3.0f});
        t.Frames(2);
        EXPECT_NEAR(view->fieldOfView, c.fov, 1e-3f);
        EXPECT_EQ(cam->playerRigid.Get(), body);
    }
}

TEST_F(VehicleCameraTest, SidewaysSlideLeansTheCameraWithTheRollClamped) {
    Build({0, 0, 0}, 0.0f, {10, 0, 0});  // sliding to its right at 10 m/s
    t.Frames(400);
    EXPECT_NEAR(cam->tiltAngle, -20.0f, 0.01f);  // target clamp(-2 × 10, -35, 35)
    float roll = cam->transform().eulerAngles().z;
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, roll), -10.0f, 1e-3f);  // applied roll clamped to -10
}

TEST_F(VehicleCameraTest, FollowsBehindAtDistanceAndHeightLookingAtTheCar) {
    Build({5, 1, 20}, 90.0f, {0, 0, 0});  // at rest, facing +x
    t.Frames(600);
    Vector3 p = cam->transform().position();
    EXPECT_NEAR(p.x, 5.0f - 10.0f, 0.01f);  // distance behind along the car's heading
    EXPECT_NEAR(p.z, 20.0f, 0.01f);
    EXPECT_NEAR(p.y, 1.0f + 5.0f, 0.01f);
    Vector3 toTarget = (Vector3{5, 1.75f, 20} - p).Normalized();
    EXPECT_GT(Vector3::Dot(cam->transform().forward(), toTarget), 0.9999f);
}

TEST_F(VehicleCameraTest, RollingBackwardsSwingsTheViewOnlyBeyondSpeedValue2) {
    struct Case {
        float backwardsSpeedValue;
        bool reverseCam;  // false on highway cameras (set by the spawner)
        bool swings;
    };
    const Case cases[] = {
        {2.0f, true, false},   // vz × 3 = -2 is not below -2
        {2.05f, true, true},   // just above
        {6.0f, false, false},  // highway: never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backwardsSpeedValue);
        t.world().UnloadSceneObjects();
        Build({0, 0, 0}, 0.0f, {0, 0, -c.backwardsSpeedValue / 3.0f});
        cam->reverseCam = c.reverseCam;
        t.Frames(90);  // yaw follow 3 /s: within 1 degree of its target
        float yaw = cam->transform().eulerAngles().y;
        EXPECT_NEAR(Mathf::Abs(Mathf::DeltaAngle(0.0f, yaw)), c.swings ? 180.0f : 0.0f, 1.0f);
        EXPECT_EQ(cam->transform().position().z > car->position().z, c.swings);  // in front of the car
    }
}

TEST_F(VehicleCameraTest, HighwayCameraStaysOnTheCentreLineWithItsRotation) {
    Build({3, 0, 0}, 0.0f, {0, 0, 10});
    cam->highwayCam = true;
    Quaternion set = Quaternion::Euler(12, 0, 0);
    cam->transform().SetRotation(set);
    for (int i = 0; i < 100; ++i) {
        t.Frames(1);
        ASSERT_FLOAT_EQ(cam->transform().position().x, 0.0f);
        ASSERT_LT(Quaternion::Angle(cam->transform().rotation(), set), 1e-3f);
    }
    EXPECT_NEAR(cam->transform().position().z, car->position().z - 10.0f, 0.01f);
}

TEST_F(VehicleCameraTest, CamSettingsAppliesAndStoresThePreset) {
    struct Case {
        std::optional<int> stored;  // "CamMode" before the scene; nothing = absent
        int mode;                   // CamMode after the first enable
        float distance, height;     // camera afterwards (6.5 / 2.5 = left as the spawner set it)
        int next;                   // mode after one ChangeCamModeNow
        float nextDistance, nextHeight;
    };
    const Case cases[] = {
        {std::nullopt, 1, 4.0f, 3.8f, 2, 3.33f, 2.39f},  // fresh install: mode 1 stored and applied
        {0, 0, 4.88f, 6.37f, 1, 4.0f, 3.8f},
        {3, 3, 3.13f, 1.57f, 0, 4.88f, 6.37f},  // wraps after 3
        {7, 7, 6.5f, 2.5f, 0, 4.88f, 6.37f},    // unknown mode: camera untouched, kept as 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        SettingsStore::Main().DeleteAll();
        if (c.stored) SettingsStore::Main().SetInt("CamMode", *c.stored);
        t.world().UnloadSceneObjects();
        Build({0, 0, 0}, 0.0f, {0, 0, 0});
        cam->distance = 6.5f;  // as the spawner leaves it
        cam->height = 2.5f;
        SceneObject* button = t.world().CreateObject("Camera Button");
        button->AddComponent<CamSettingsMy>()->VCCam = cam;
        CamSettingsMy* settings = button->GetComponent<CamSettingsMy>();
        t.Frames(1);

        EXPECT_EQ(settings->CamMode, c.mode);
        EXPECT_FLOAT_EQ(cam->distance, c.distance);
        EXPECT_FLOAT_EQ(cam->height, c.height);
        EXPECT_EQ(SettingsStore::Main().GetInt("CamMode", -100), c.mode);
        {
            SettingsStore onDisk;  // the first write is on disk at once
            ASSERT_TRUE(onDisk.Open(t.dataDir()));
            EXPECT_EQ(onDisk.GetInt("CamMode", -100), c.mode);
        }

        SendMessage(*button, "ChangeCamModeNow");  // what the on-screen button sends
        EXPECT_EQ(settings->CamMode, c.next);
        EXPECT_FLOAT_EQ(cam->distance, c.nextDistance);
        EXPECT_FLOAT_EQ(cam->height, c.nextHeight);
        EXPECT_EQ(SettingsStore::Main().GetInt("CamMode"), c.next);
    }
}

}  // namespace
