// The scene vehicle spawner and the vehicle list on the real engine (real Bullet, real
// settings store). Scenes are built in code around fixture templates from
// tests/data/setup/resources: Car1 (dressed: headlights, trails), Car2, Car3 (no
// VehicleCameraConfig), Car5 (no RigidBody), Car9 (index 8); Car4 and the others are absent.

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Flare.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/Light.h"
#include "engine/render/TrailRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/TouchPedal.h"
#include "game/vehicles/CamSettingsMy.h"
#include "game/spawn/SceneVehicleSpawner.h"
#include "game/setup/VehicleController.h"
#include "game/setup/VehicleList.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

using namespace engine;
using GameType = SceneVehicleSpawner::GameType;
using DayType = SceneVehicleSpawner::DayType;

namespace {

namespace fs = std::filesystem;

class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = Resources::Root();
        Resources::SetRoot(std::string(OVERTAKE_TEST_DATA_DIR) + "/setup/resources");
        Resources::ClearCache();
    }
    /// Spawns from the game's own templates instead of the fixtures.
    void UseGameResources() {
        Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
        Resources::ClearCache();
    }
    void TearDown() override {
        t.reset();
        Resources::SetRoot(previousRoot_);
        Resources::ClearCache();
    }
    /// A fresh world and store holding the values given to Stored.
    void NewWorld() {
        t.reset();
        t = std::make_unique<test::GameWorld>();
        for (const auto& [key, value] : stored_) t->store().SetInt(key, value);
    }
    /// A value the store holds in the next scene built (the front end's choices).
    void Stored(const std::string& key, int value) { stored_[key] = value; }
    void ClearStored() { stored_.clear(); }

    /// A gameplay scene: the vehicle list, a chase camera (distance 9, height 4.5) with a
    /// flare layer, a sun with a flare, optionally "Platforms", and last the spawner (its
    /// settings made before it wakes, as a scene file would).
    void BuildScene(GameType gameType = GameType::freeRoamMode, DayType dayType = DayType::day,
                    bool withPlatforms = false, float spawnYaw = 0.0f) {
        NewWorld();
        World& w = t->world();
        w.CreateObject("Vehicles")->AddComponent<VehicleList>();
        SceneObject* cam = w.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        flareLayer = cam->AddComponent<FlareLayer>();
        camera = cam->AddComponent<VehicleCamera>();
        camera->distance = 9.0f;
        camera->height = 4.5f;
        sun = w.CreateObject("Sun")->AddComponent<Light>();
        sun->flare = Assets::Find<Flare>("Sun");
        if (withPlatforms) platforms = w.CreateObject("Platforms");
        SceneObject* spawnerObject = w.CreateObject("Spawner");
        spawnerObject->transform().SetPositionAndRotation({2, 1, 30}, Quaternion::Euler(0, spawnYaw, 0));
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<SceneVehicleSpawner>();
        spawner->_gameType = gameType;
        spawner->_dayType = dayType;
        spawnerObject->SetActive(true);  // creation step
        car = w.FindWithTag("Player");
    }

    std::vector<Light*> CarLightsNamed(const std::string& name) {
        std::vector<Light*> out;
        for (Light* l : car->GetComponentsInChildren<Light>(true))
            if (l->name() == name) out.push_back(l);
        return out;
    }

    std::unique_ptr<test::GameWorld> t;  ///< a fresh world and store per scene
    SceneVehicleSpawner* spawner = nullptr;
    VehicleCamera* camera = nullptr;
    FlareLayer* flareLayer = nullptr;
    Light* sun = nullptr;
    SceneObject* platforms = nullptr;
    SceneObject* car = nullptr;

private:
    std::map<std::string, int> stored_;
    std::string previousRoot_;
};

TEST_F(SpawnerTest, CreationSetsTheClockAndSpawnsTheStoredVehicleAtTheSpawner) {
    struct Case {
        std::optional<int> carIndex;  // stored "CarIndex"; nothing = fresh install
        const char* expectedCar;      // nullptr: nothing spawned
        LogLevel level;               // the one line the spawner must write about it
        const char* fragment;         // nullptr: no warning or error at all
    };
    const Case cases[] = {
        {std::nullopt, "Car1", LogLevel::Error, nullptr},  // fresh install: vehicle 0
        {1, "Car2", LogLevel::Error, nullptr},
        {12, "Car1", LogLevel::Warning, "\"CarIndex\" holds 12"},  // damaged store: vehicle 0
        {-1, "Car1", LogLevel::Warning, "\"CarIndex\" holds -1"},
        {3, nullptr, LogLevel::Error, "\"PlayerVehicles/Car4\""},  // no such template
        {2, "Car3", LogLevel::Error, "\"PlayerVehicles/Car3\" has no VehicleCameraConfig"},
        {4, "Car5", LogLevel::Error, "\"PlayerVehicles/Car5\" has no RigidBody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carIndex ? std::to_string(*c.carIndex) : "absent");
        ClearStored();
        if (c.carIndex) Stored("CarIndex", *c.carIndex);
        LogCapture log;
        BuildScene();

        EXPECT_FLOAT_EQ(Time::timeScale(), 1.2f);
        EXPECT_EQ(Time::targetFrameRate(), 50);
        ASSERT_EQ(SceneVehicleSpawner::Instance(), spawner);
        ASSERT_NE(spawner->playerCars, nullptr);
        EXPECT_EQ(spawner->playerCars, &VehicleList::Instance()->playerCars);  // the list's own array
        EXPECT_EQ(spawner->carCamera.Get(), camera);
        if (c.fragment) {
            EXPECT_EQ(log.Count(c.level, c.fragment), 1) << "expected a line with " << c.fragment;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error, "SceneVehicleSpawner") + log.Count(LogLevel::Warning, "SceneVehicleSpawner"), 0);
        }
        if (!c.expectedCar) {
            EXPECT_EQ(car, nullptr);
            EXPECT_FALSE(camera->playerCar);
            t->Frames(3);
            continue;
        }
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->name(), c.expectedCar);
        EXPECT_EQ(camera->playerCar.Get(), &car->transform());
        EXPECT_NEAR(Vector3::Distance(car->transform().position(), {2, 1, 30}), 0.0f, 1e-5f);
        t->Frames(3);  // the scene keeps running with what was spawned
    }
}

TEST_F(SpawnerTest, VehicleListLoadsTenSlotsByName) {
    BuildScene();
    VehicleList* list = VehicleList::Instance();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->playerCars.size(), 10u);
    EXPECT_EQ(VehicleList::TemplatePath(0), "PlayerVehicles/Car1");
    EXPECT_EQ(VehicleList::TemplatePath(9), "PlayerVehicles/Car10");
    const bool present[10] = {true, true, true, false, true, false, false, false, true, false};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<bool>(list->playerCars[static_cast<size_t>(i)]), present[i]);
        if (present[i]) {
            EXPECT_EQ(list->playerCars[static_cast<size_t>(i)]->name(), VehicleList::NameOf(i));
        }
    }
}

TEST_F(SpawnerTest, ASceneFileListingTheSpawnerFirstStillFindsTheFilledList) {
    NewWorld();
    LogCapture log;
    ASSERT_TRUE(t->LoadSceneFile(std::string(OVERTAKE_TEST_DATA_DIR) + "/setup/SpawnerBeforeList.json", "SpawnerBeforeList"));
    SceneObject* player = t->world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Car1");
    EXPECT_EQ(SceneVehicleSpawner::Instance()->_gameType, GameType::arenaMode);
    EXPECT_EQ(SettingsStore::Main().GetInt("TotalArenaPlays"), 1);
    EXPECT_EQ(t->world().FindWithTag("MainCamera")->GetComponent<VehicleCamera>()->playerCar.Get(), &player->transform());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SpawnerTest, LensFlareOptionStripsEveryFlareOrKeepsThem) {
    struct Case {
        std::optional<int> lensFlares;
        bool flaresKept;
    };
    const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lensFlares ? std::to_string(*c.lensFlares) : "absent");
        ClearStored();
        if (c.lensFlares) Stored("LensFlares", *c.lensFlares);
        BuildScene();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(static_cast<bool>(sun->flare), c.flaresKept);  // a scene light
        // The car's own lights lose their flares whatever the option: the player run strips them.
        for (Light* l : car->GetComponentsInChildren<Light>()) EXPECT_FALSE(l->flare) << l->name();
        EXPECT_EQ(flareLayer->enabled(), c.flaresKept);
    }
}

TEST_F(SpawnerTest, NightLightsTheHeadlightsAndGivesEachABeam) {
    BuildScene(GameType::freeRoamMode, DayType::night);
    ASSERT_NE(car, nullptr);
    std::vector<Light*> head = CarLightsNamed("Head light");
    ASSERT_EQ(head.size(), 3u);  // two active, one under an inactive object
    for (Light* l : head) {
        bool active = l->sceneObject().activeInHierarchy();
        EXPECT_FLOAT_EQ(l->intensity, active ? 1.0f : 3.0f);
        ASSERT_EQ(l->transform().childCount(), active ? 1 : 0);
        if (!active) continue;
        Transform* shaft = l->transform().GetChild(0);
        EXPECT_EQ(shaft->sceneObject().name(), "LightShaft");
        EXPECT_NEAR(Vector3::Distance(shaft->position(), l->transform().position()), 0.0f, 1e-5f);
    }
    for (Light* l : CarLightsNamed("head light")) {  // differs only in case: left alone
        EXPECT_FLOAT_EQ(l->intensity, 2.0f);
        EXPECT_EQ(l->transform().childCount(), 0);
    }
    for (TrailRenderer* trail : car->GetComponentsInChildren<TrailRenderer>()) EXPECT_TRUE(trail->enabled());
}

TEST_F(SpawnerTest, DayTurnsTrailsAndHeadlightsOff) {
    BuildScene(GameType::freeRoamMode, DayType::day);
    ASSERT_NE(car, nullptr);
    auto trails = car->GetComponentsInChildren<TrailRenderer>();
    ASSERT_EQ(trails.size(), 2u);
    for (TrailRenderer* trail : trails) EXPECT_FALSE(trail->enabled());
    for (Light* l : CarLightsNamed("Head light")) {
        if (l->sceneObject().activeInHierarchy()) {
            EXPECT_FLOAT_EQ(l->intensity, 0.0f);
        }
    }
    for (Light* l : CarLightsNamed("head light")) EXPECT_FLOAT_EQ(l->intensity, 2.0f);
    for (Light* l : car->GetComponentsInChildren<Light>()) EXPECT_EQ(l->transform().childCount(), 0);
}

TEST_F(SpawnerTest, GameTypeWiresCameraPlatformsAndCounters) {
    struct Case {
        GameType gameType;
        int carIndex;
        bool platformsStay;
        const char* counter;
        float distance, height;  // camera after the spawn
        bool reverseCam;
    };
    // The scene camera starts at distance 9, height 4.5, reverseCam true; the cars' config
    // is distance 6.5 / 7, height 2.5 / 3, reverseCam true.
    const Case cases[] = {
        {GameType::freeRoamMode, 8, false, "FreeRoamPlays", 7.0f, 3.0f, true},  // index 8 hides "Platforms"
        {GameType::freeRoamMode, 0, true, "FreeRoamPlays", 6.5f, 2.5f, true},
        {GameType::arenaMode, 8, true, "TotalArenaPlays", 7.0f, 3.0f, true},
        {GameType::highwayMode, 8, true, "TotalHighwayPlays", 9.0f, 4.5f, false},  // scene distance kept
    };
    const char* counters[] = {"FreeRoamPlays", "TotalArenaPlays", "TotalHighwayPlays"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + " car " + std::to_string(c.carIndex));
        ClearStored();
        Stored("CarIndex", c.carIndex);
        Stored(c.counter, 4);
        BuildScene(c.gameType, DayType::day, true);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(platforms->activeSelf(), c.platformsStay);
        for (const char* key : counters)
            EXPECT_EQ(SettingsStore::Main().GetInt(key), key == std::string(c.counter) ? 5 : 0) << key;
        EXPECT_EQ(camera->playerCar.Get(), &car->transform());
        EXPECT_FLOAT_EQ(camera->distance, c.distance);
        EXPECT_FLOAT_EQ(camera->height, c.height);
        EXPECT_EQ(camera->reverseCam, c.reverseCam);
    }
}

TEST_F(SpawnerTest, HighwayPushesTheCarOnceAlongItsWorldForwardReadInItsOwnAxes) {
    struct Case {
        float yaw;
        Vector3 expected;  // m/s after the first physics step (horizontal part)
    };
    // 250 m/s² for one 0.02 s step = 5 m/s. The push is the world forward taken as a
    // direction in the car's own axes: straight ahead facing +z, sideways otherwise.
    const Case cases[] = {{0.0f, {0, 0, 5}}, {90.0f, {0, 0, -5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        BuildScene(GameType::highwayMode, DayType::day, false, c.yaw);
        ASSERT_NE(car, nullptr);
        RigidBody* body = car->GetComponent<RigidBody>();
        long long steps = t->world().physicsStepCount();
        t->Frames(1, 0.02f);  // 0.024 s of game time at scale 1.2: one step
        ASSERT_EQ(t->world().physicsStepCount() - steps, 1);
        Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 0.05f);
        EXPECT_NEAR(v.z, c.expected.z, 0.05f);
        t->Frames(10, 0.02f);  // one-off: no further push
        EXPECT_NEAR(body->velocity().z, c.expected.z, 0.05f);
    }
}

TEST_F(SpawnerTest, HighwaySwitchesTheControllerToHighwayRulesOnly) {
    UseGameResources();
    struct Case {
        GameType gameType;
        bool highwayMode;
        float highSpeedSteerAngle;  // the template's own value outside highway mode
    };
    const Case cases[] = {{GameType::highwayMode, true, 15.0f}, {GameType::freeRoamMode, false, 11.0f},
                          {GameType::arenaMode, false, 11.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gameType));
        LogCapture log;
        BuildScene(c.gameType);
        ASSERT_NE(car, nullptr);
        auto* controller = car->GetComponent<VehicleController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->highwayMode, c.highwayMode);
        EXPECT_FLOAT_EQ(controller->highSpeedSteerAngle, c.highSpeedSteerAngle);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// The engine's sample driving scene (loaded by path, it is not in the build list): free roam
// by day, driven by touch on its on-screen pedals and by the keyboard.
TEST_F(SpawnerTest, DrivingRangeSpawnsAndDrivesByPedalAndKeyboard) {
    UseGameResources();
    NewWorld();
    LogCapture log;
    std::string error;
    ASSERT_TRUE(t->scenes().LoadSceneFile(std::string(OVERTAKE_ASSETS_DIR) + "/scenes/DrivingRange.json", "DrivingRange",
                                          &error))
        << error;
    t->Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    SceneObject* player = t->world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Car1");  // fresh install
    auto* controller = player->GetComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->highwayMode);
    SceneObject* cameraObject = t->world().FindWithTag("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    auto* chase = cameraObject->GetComponent<VehicleCamera>();
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->playerCar.Get(), &player->transform());
    EXPECT_FLOAT_EQ(chase->distance, 4.0f);  // the stored preset (mode 1) wins over the car's own
    EXPECT_EQ(SettingsStore::Main().GetInt("FreeRoamPlays"), 1);
    MobileButtonPanel* panel = MobileButtonPanel::Instance();
    ASSERT_NE(panel, nullptr);
    TouchPedal* gas = MobileButtonPanel::PedalOf(panel->gasButton);
    ASSERT_NE(gas, nullptr);
    for (auto* button : {&panel->brakeButton, &panel->leftButton, &panel->rightButton, &panel->handbrakeButton,
                         &panel->boostButton})
        EXPECT_NE(MobileButtonPanel::PedalOf(*button), nullptr);

    auto* input = t->world().GetSystem<InputSystem>();
    ASSERT_NE(input, nullptr);
    Rect r = gas->GetComponent<RectTransform>()->screenRect();
    Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    input->InjectTouch(0, TouchPhase::Began, centre);  // a finger on the gas pedal
    t->Step(2.0f);
    EXPECT_TRUE(gas->pressing);
    float byPedal = controller->speed;
    EXPECT_GT(byPedal, 10.0f);
    input->InjectTouch(0, TouchPhase::Ended, centre);
    input->InjectKey(KeyCode::DownArrow, true);  // the keyboard brakes it
    t->Step(3.0f);
    EXPECT_FALSE(gas->pressing);
    EXPECT_LT(controller->speed, 1.0f);
    input->InjectKey(KeyCode::DownArrow, false);
    input->InjectKey(KeyCode::UpArrow, true);  // and drives it again
    t->Step(2.0f);
    EXPECT_GT(controller->speed, 10.0f);

    SceneObject* camButton = t->world().Find("Canvas/Camera Button");
    ASSERT_NE(camButton, nullptr);
    Rect b = camButton->GetComponent<RectTransform>()->screenRect();
    Vector2 tap{b.x + b.width / 2, b.y + b.height / 2};
    input->InjectTouch(1, TouchPhase::Began, tap);  // the camera button: next preset
    t->Frames(2);
    input->InjectTouch(1, TouchPhase::Ended, tap);
    t->Frames(2);
    EXPECT_EQ(SettingsStore::Main().GetInt("CamMode"), 2);
    EXPECT_FLOAT_EQ(chase->distance, 3.33f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
