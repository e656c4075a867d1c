// The free-roam town (Town_FreeRoam, by day and by night) on the real engine: the play
// counter, the "Platforms" hidden for the helicopter, the helicopter's scripted flight of the
// headless demo (tests/data/vehicles/flight.json) and the car's scripted lap of the ring road
// (tests/data/vehicles/town_lap.json, recorded by the disabled RecordTheTownLap below).
//
// Re-record the lap after changing the town or the first car:
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='*RecordTheTownLap*'
// writes $TOWN_LAP_OUT (default /tmp/town_lap.json); copy it over tests/data/vehicles/town_lap.json.

#include "engine/core/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "game/setup/VehicleController.h"
#include "game/vehicles/ChopperController.h"
#include "game/vehicles/ExhaustGasses.h"
#include "game/observer/FreeRoamReporter.h"
#include "tests/game/vehicles/GameSceneTest.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;   // the scene's 50 frames per second
constexpr float kRing = 70.0f;    // radius of the ring road's centre line
constexpr float kRoadHalf = 7.0f;

class FreeRoamTownTest : public gamescene::GameSceneTest {
protected:
    static bool PlatformsShown(World& w) {
        for (const auto& o : w.objects())
            if (o->name() == "Platforms") return o->activeSelf();
        ADD_FAILURE() << "no Platforms";
        return false;
    }
};

TEST_F(FreeRoamTownTest, EverySpawnCountsAPlayAndTheHelicopterHidesThePlatforms) {
    struct Row {
        const char* scene;
        int carIndex;
        bool platforms;
    } rows[] = {{"Town_FreeRoam", 0, true}, {"Town_FreeRoam_Night", 3, true}, {"Town_FreeRoam", 8, false},
                {"Town_FreeRoam_Night", 8, false}};
    int plays = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.scene) + " vehicle " + std::to_string(r.carIndex));
        game->store().SetInt("CarIndex", r.carIndex);
        ASSERT_TRUE(Play(r.scene));
        game->Frames(1);
        EXPECT_EQ(game->store().GetInt("FreeRoamPlays"), ++plays);
        EXPECT_EQ(PlatformsShown(world()), r.platforms);
        SceneObject* player = world().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetComponent<ChopperController>() != nullptr, r.carIndex == 8);
    }
}

/// The headless demo's flight: boot, climb on the gas pedal, hover, yaw on the right pedal,
/// then a released throttle sinks it gently to the ground.
TEST_F(FreeRoamTownTest, TheHelicopterBootsClimbsHoversYawsAndLands) {
    game->store().SetInt("CarIndex", 8);
    ASSERT_TRUE(Play("Town_FreeRoam", false, std::string(OVERTAKE_TEST_DATA_DIR) + "/vehicles/flight.json"));
    World& w = world();
    SceneObject* heli = w.FindWithTag("Player");
    auto* chopper = heli->GetComponent<ChopperController>();
    auto* exhaust = heli->GetComponent<ExhaustGasses>();
    ASSERT_TRUE(chopper && exhaust && exhaust->plume);

    auto runUntil = [&](double realSeconds) {
        while (w.time().unscaledTime < realSeconds) w.Step(kFrame);
    };
    runUntil(1.0);
    EXPECT_FALSE(chopper->engineRunning) << "booting";
    runUntil(2.9);
    EXPECT_TRUE(chopper->engineRunning);
    EXPECT_LT(chopper->altitude, 0.2f) << "still on its skids";
    const float idlePlume = exhaust->plume->localScale().z;

    runUntil(6.0);  // the gas pedal held since 3 s
    EXPECT_GT(chopper->altitude, 5.0f);
    EXPECT_GT(chopper->altitudeSpeed, 2.0f) << "climbing";
    EXPECT_GT(exhaust->plume->localScale().z, idlePlume * 3.0f) << "the exhaust follows the throttle";

    runUntil(9.5);  // hovering since 7.5 s
    const float hoverAltitude = chopper->altitude;
    const float heading = heli->transform().eulerAngles().y;
    runUntil(13.0);  // the right pedal from 10 to 12 s
    EXPECT_NEAR(chopper->altitude, hoverAltitude, 1.5f) << "holds its height";
    EXPECT_GT(Mathf::Abs(Mathf::DeltaAngle(heading, heli->transform().eulerAngles().y)), 90.0f) << "yawed";

    runUntil(30.0);  // throttle released at 16 s
    EXPECT_LT(chopper->altitude, 0.2f) << "landed";
    EXPECT_LT(heli->GetComponent<RigidBody>()->velocity().Magnitude(), 0.2f);
    EXPECT_GT(heli->transform().up().y, 0.99f) << "upright";
}

/// The headless demo's lap: the first car round the ring road on the recorded inputs.
TEST_F(FreeRoamTownTest, ACarDrivesTheScriptedLapOfTheRingRoad) {
    ASSERT_TRUE(Play("Town_FreeRoam", false, std::string(OVERTAKE_TEST_DATA_DIR) + "/vehicles/town_lap.json"));
    World& w = world();
    SceneObject* car = w.FindWithTag("Player");
    auto* laps = w.FindObjectOfType<FreeRoamReporter>();
    ASSERT_TRUE(car && laps);
    float worst = 0.0f;
    for (int frame = 0; frame < 60 * 50 && laps->laps < 1; ++frame) {
        w.Step(kFrame);
        const Vector3 p = car->transform().position();
        if (w.time().unscaledTime > 1.0) worst = Mathf::Max(worst, Mathf::Abs(std::hypot(p.x, p.z) - kRing));
    }
    EXPECT_EQ(laps->laps, 1);
    EXPECT_LT(worst, kRoadHalf) << "on the ring road all the way";
}

/// A tool, not a test (disabled): drives the first car once round the ring road, steering
/// toward the road's centre line and holding a speed value of about 45, and writes its axis
/// inputs as an input script whose entries fall on the frames where they changed.
TEST_F(FreeRoamTownTest, DISABLED_RecordTheTownLap) {
    ASSERT_TRUE(Play("Town_FreeRoam"));
    World& w = world();
    InputSystem* input = w.GetSystem<InputSystem>();
    SceneObject* car = w.FindWithTag("Player");
    auto* controller = car->GetComponent<VehicleController>();
    auto* laps = w.FindObjectOfType<FreeRoamReporter>();
    std::ostringstream script;
    script << "[";
    float lastSteer = 99.0f, lastGas = 99.0f;
    auto set = [&](const char* axis, float value, float& last, double at) {
        value = std::round(value * 100.0f) / 100.0f;
        if (value == last) return;
        last = value;
        input->InjectAxis(axis, value);
        char line[96];
        std::snprintf(line, sizeof line, "%s\n  {\"t\": %.2f, \"axis\": \"%s\", \"value\": %.2f}",
                      script.tellp() > 1 ? "," : "", at, axis, static_cast<double>(value));
        script << line;
    };
    for (int frame = 0; frame < 90 * 50 && laps->laps < 1; ++frame) {
        w.Step(kFrame);
        const double next = (frame + 2) * static_cast<double>(kFrame);
        const Vector3 p = car->transform().position();
        const float r = std::hypot(p.x, p.z);
        // Counter-clockwise seen from above: the tangent, bent toward the centre line.
        Vector3 tangent{-p.z / r, 0.0f, p.x / r};
        Vector3 inward{-p.x / r, 0.0f, -p.z / r};
        Vector3 wanted = tangent + inward * Mathf::Clamp((r - kRing) * 0.15f, -0.6f, 0.6f);
        const Vector3 forward = car->transform().forward();
        const float error = Mathf::DeltaAngle(std::atan2(wanted.x, wanted.z) * Mathf::Rad2Deg,
                                              std::atan2(forward.x, forward.z) * Mathf::Rad2Deg);
        set("Horizontal", Mathf::Clamp(-error / 12.0f, -1.0f, 1.0f), lastSteer, next);
        set("Vertical", Mathf::Clamp((45.0f - controller->speed) / 20.0f, -0.3f, 1.0f), lastGas, next);
    }
    ASSERT_EQ(laps->laps, 1);
    script << "\n]\n";
    const char* out = std::getenv("TOWN_LAP_OUT");
    std::ofstream(out ? out : "/tmp/town_lap.json") << script.str();
}

}  // namespace
