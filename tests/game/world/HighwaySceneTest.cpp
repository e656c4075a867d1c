// The two highway scenes of the build list, loaded whole: what the spawner wires up, the
// layout the pools rely on, day and night dressing, and near misses against the real traffic
// cars for every one of the ten player cars.

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "game/run/DistanceTravel.h"
#include "game/run/HighwayHandler.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/VehicleController.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/world/ButtonSiren.h"
#include "game/world/CoinsPooling.h"
#include "game/world/RoadPooling.h"
#include "game/world/TrafficCarDriver.h"
#include "game/world/TrafficPooling.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace worldtest {
namespace {

class HighwaySceneTest : public WorldTest {
protected:
    void Load(const std::string& scene) {
        LoadScene(scene);
        car = world().FindWithTag("Player");
        ASSERT_NE(car, nullptr);
        run = car->GetComponent<PlayerHandler>();
        controller = car->GetComponent<VehicleController>();
        traffic = TrafficPooling::Instance();
        ASSERT_NE(traffic, nullptr);
    }
    SceneObject* car = nullptr;
    PlayerHandler* run = nullptr;
    VehicleController* controller = nullptr;
    TrafficPooling* traffic = nullptr;
};

TEST_F(HighwaySceneTest, BothScenesWireThePoolsToTheSpawnedCar) {
    for (const char* scene : {"Town_Highway", "Town_Highway_Night"}) {
        SCOPED_TRACE(scene);
        NewWorld();
        LogCapture log;
        Load(scene);
        Frames(3);
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->highwayMode);

        // The road chain: four segments end to end, 241.4 m in all, the stride of the pool.
        RoadPooling* road = RoadPooling::Instance();
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(road->player.Get(), &car->transform());
        ASSERT_EQ(road->road.size(), 4u);
        std::vector<float> zs;
        for (auto& segment : road->road) zs.push_back(segment->position().z);
        std::sort(zs.begin(), zs.end());
        for (size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i] - zs[i - 1], RoadPooling::Stride / 4.0f, 1e-3f);
        // Every segment shows one look; what the cars touch is the same in each: the slab and
        // the two guard rails' colliders.
        ASSERT_FALSE(road->designs.empty());
        for (auto& segment : road->road) {
            int shown = 0;
            for (int i = 0; i < segment->childCount(); ++i) {
                SceneObject& child = segment->GetChild(i)->sceneObject();
                shown += child.activeSelf() && std::count(road->designs.begin(), road->designs.end(), child.name());
            }
            EXPECT_EQ(shown, 1) << segment->sceneObject().name();
            for (const char* solid : {"Slab", "Guard Rail L", "Guard Rail R"}) {
                Transform* part = segment->Find(solid);
                ASSERT_NE(part, nullptr) << solid;
                EXPECT_NE(part->sceneObject().GetComponent<Collider>(), nullptr) << solid;
            }
        }

        // Lanes inside the cars' side limit; traffic and pickups in them, ahead of the car.
        EXPECT_EQ(traffic->player.Get(), &car->transform());
        ASSERT_EQ(traffic->pos.size(), 3u);
        for (float x : traffic->pos) EXPECT_LT(std::abs(x) + 0.9f, controller->sideLimit + 1.0f);
        EXPECT_GT(traffic->distance, 500.0f + 10.0f) << "larger than the farthest placement";
        ASSERT_GE(traffic->pooledObjects.size(), 10u);
        std::set<std::string> kinds;
        int variantTwo = 0;
        for (auto& o : traffic->pooledObjects) {
            kinds.insert(o->name());
            EXPECT_EQ(o->layer(), Layer("TrafficCar"));
            TrafficCarDriver* driver = o->GetComponent<TrafficCarDriver>();
            ASSERT_NE(driver, nullptr);
            variantTwo += driver->Type().name == "TrafficCarController1";
            EXPECT_EQ(driver->nightMode, std::string(scene) == "Town_Highway_Night");
            for (auto& light : driver->brakeLights)
                EXPECT_EQ(light->GetComponent<TrailRenderer>()->enabled(), driver->nightMode);
        }
        EXPECT_GE(kinds.size(), 8u);
        EXPECT_GT(variantTwo, 0);
        CoinsPooling* coins = CoinsPooling::Instance();
        ASSERT_NE(coins, nullptr);
        EXPECT_GT(coins->distance, 5000.0f + 10.0f);
        std::set<std::string> tags;
        for (auto& o : coins->pooledObjects) tags.insert(o->tag());
        for (const char* tag : {"Battery", "TwentyFiveCoins", "FiftyCoins", "HundredCoins", "FiveHundredCoins"})
            EXPECT_TRUE(tags.count(tag)) << tag;

        // The run's near-miss sensors see the traffic layer; the camera is the highway variant.
        HighwayHandler* highway = HighwayHandler::Instance();
        ASSERT_NE(highway, nullptr);
        EXPECT_EQ(highway->trafficCarsLayer, 1 << Layer("TrafficCar"));
        EXPECT_EQ(run->trafficCarsLayer, highway->trafficCarsLayer);
        VehicleCamera* camera = world().FindObjectOfType<VehicleCamera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->highwayCam);
        EXPECT_EQ(camera->playerCar.Get(), &car->transform());
        ASSERT_NE(world().FindObjectOfType<ButtonSiren>(), nullptr) << "the horn button";
    }
}

TEST_F(HighwaySceneTest, NightIsDarkWithLitHeadlightsAndLightShafts) {
    struct Case {
        const char* scene;
        bool night;
    } cases[] = {{"Town_Highway", false}, {"Town_Highway_Night", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        NewWorld();
        Load(c.scene);
        Frames(2);
        const RenderSettings& sky = RenderSettings::Current();
        EXPECT_EQ(sky.skyColor.r < 0.1f, c.night);
        EXPECT_TRUE(sky.fog);
        EXPECT_EQ(controller->nightMode, c.night);
        int heads = 0;
        for (Light* light : car->GetComponentsInChildren<Light>()) {
            if (light->name() != "Head light") continue;
            ++heads;
            EXPECT_EQ(light->intensity > 0.0f, c.night);
            EXPECT_EQ(light->transform().Find("LightShaft") != nullptr, c.night);
        }
        EXPECT_EQ(heads, 2);
    }
}

/// Every player car, passing a traffic car in the next lane: the side rays start at the car's
/// pivot at road level, so they must find the traffic car's colliders there.
TEST_F(HighwaySceneTest, EveryPlayerCarScoresANearMissPassingCloseToATrafficCar) {
    struct Gap {
        float playerX;  // the traffic car runs at x = 3
        bool nearMiss;
    } gaps[] = {{0.45f, true}, {0.0f, false}};
    for (int index = 0; index < 10; ++index) {
        if (index == 8) continue;  // the helicopter: a free-roam vehicle with no near misses to score
        for (const Gap& g : gaps) {
            SCOPED_TRACE("car " + std::to_string(index) + ", x " + std::to_string(g.playerX));
            NewWorld();
            SettingsStore::Main().SetInt("CarIndex", index);
            Load("Town_Highway");
            // One traffic car 40 m ahead in the right lane; the rest far away.
            for (size_t i = 0; i < traffic->pooledObjects.size(); ++i)
                traffic->pooledObjects[i]->transform().SetPosition({-3.0f, 0.6f, 480.0f + 10.0f * static_cast<float>(i)});
            SceneObject& other = *traffic->pooledObjects[0];
            other.transform().SetPosition({3.0f, 0.6f, 40.0f});
            car->transform().SetPosition({g.playerX, 0.3f, 0.0f});
            RigidBody* body = car->GetComponent<RigidBody>();
            for (int frame = 0; frame < 250 && car->transform().position().z < other.transform().position().z + 15.0f; ++frame) {
                Vector3 v = body->velocity();
                body->SetVelocity({0.0f, v.y, 25.0f});  // a speed value of 75
                Frames(1);
            }
            ASSERT_GT(car->transform().position().z, other.transform().position().z + 10.0f) << "passed it";
            EXPECT_EQ(run->nearMisses, g.nearMiss ? 1 : 0);
            EXPECT_FALSE(run->gameover) << "no contact";
        }
    }
}

/// The weaving drive of the headless demo (tests/data/world/weave.json, recorded by
/// WeaveRecorder) on the real input path: a whole run, from the spawn to the results.
TEST_F(HighwaySceneTest, TheWeavingDrivePlaysAWholeRunToTheResults) {
    t.reset();
    World w;
    w.MakeCurrent();
    Random::InitState(1);
    EngineConfig config;
    config.inputScript = std::string(OVERTAKE_TEST_DATA_DIR) + "/world/weave.json";
    EngineSystems::Install(w, config);
    SceneManager* scenes = w.GetSystem<SceneManager>();
    ASSERT_TRUE(scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
    std::string error;
    ASSERT_TRUE(scenes->LoadSceneNow("Town_Highway", &error)) << error;
    SceneObject* player = w.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    PlayerHandler* playerRun = player->GetComponent<PlayerHandler>();
    for (int frame = 0; frame < 6000 && Time::timeScale() > 0.0f; ++frame) w.Step(0.02f);  // up to 120 s

    EXPECT_TRUE(playerRun->gameover);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the results are up and the game is frozen";
    EXPECT_LE(playerRun->totalEnergy, 0.0f) << "the drive ends with an empty battery, not a crash";
    EXPECT_GE(playerRun->nearMisses, 5);
    EXPECT_GT(playerRun->totalCoins, 1000);
    EXPECT_GE(SettingsStore::Main().GetInt("PlayerCoins"), playerRun->totalCoins) << "banked";
    EXPECT_GT(player->GetComponent<DistanceTravel>()->distanceTravelled, 2000.0f);
    for (TrafficCarDriver* driver : w.FindObjectsOfType<TrafficCarDriver>()) EXPECT_FALSE(driver->crashed) << driver->name();

    // The headless summary tells the same run.
    auto line = [](const std::string& key) {
        for (const auto& [k, v] : Application::ReportLines())
            if (k == key) return v;
        return std::string("(none)");
    };
    const float metres = player->GetComponent<DistanceTravel>()->distanceTravelled;
    EXPECT_EQ(line("distance"), DistanceTravel::DecimalText(DistanceTravel::RoundedDistance(metres)) + " KM (" +
                                    std::to_string(static_cast<long long>(metres)) + " m)");
    EXPECT_EQ(line("run coins"), std::to_string(playerRun->totalCoins));
    EXPECT_EQ(line("near misses"), std::to_string(playerRun->nearMisses));
    EXPECT_EQ(line("run"), "ended");
    EXPECT_EQ(line("highway end").rfind("energy empty at ", 0), 0u) << line("highway end");
    EXPECT_NE(line("highway pickups"), "(none)");
    EXPECT_EQ(line("highway traffic"), "10 cars");
}

}  // namespace
}  // namespace worldtest
