// A tool, not a test (disabled): records tests/data/world/weave.json, the lane-weaving drive
// of the headless highway demo, the weaving test and HighwayBench. A simple driver looks at
// the traffic, the oil slicks and the pickups every frame, picks a lane, leans towards cars
// it passes (near misses), holds a cruising speed, brakes when every reachable lane closes,
// and after kEnergyFromSeconds of real time stops collecting batteries and speeds up, so
// that the run ends with an empty battery. Its key presses are written as an input script
// whose entries fall on the frames where it pressed them, so replaying the script on the
// fixed clock (same seed) drives exactly the same run.
//
// Re-record after changing the highway scene, the traffic or the player cars:
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='*RecordTheWeavingDrive*'
// writes $WEAVE_OUT (default /tmp/weave.json); copy it over tests/data/world/weave.json.

#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/KeyCode.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/VehicleController.h"
#include "game/world/Oil.h"
#include "game/world/TrafficCarDriver.h"
#include "game/world/TrafficPooling.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using namespace engine;

namespace worldtest {
namespace {

constexpr float kLanes[3] = {-3.0f, 0.0f, 3.0f};
constexpr double kEnergyFromSeconds = 50.0;  // real seconds: from then on, no batteries
constexpr float kFrame = 0.02f;             // the scene's 50 frames per second

class WeaveRecorder : public WorldTest {};

TEST_F(WeaveRecorder, DISABLED_RecordTheWeavingDrive) {
    t.reset();
    World w;
    w.MakeCurrent();
    Random::InitState(1);  // the seed of the headless demo
    EngineSystems::Install(w, EngineConfig{});
    SceneManager* scenes = w.GetSystem<SceneManager>();
    ASSERT_TRUE(scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
    std::string error;
    ASSERT_TRUE(scenes->LoadSceneNow("Town_Highway", &error)) << error;
    InputSystem* input = w.GetSystem<InputSystem>();
    SceneObject* car = w.FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    PlayerHandler* run = car->GetComponent<PlayerHandler>();
    VehicleController* controller = car->GetComponent<VehicleController>();
    RigidBody* body = car->GetComponent<RigidBody>();
    TrafficPooling* pool = TrafficPooling::Instance();
    std::vector<SceneObject*> pickups, slicks;
    for (const auto& o : w.objects())
        for (const char* tag : {"Battery", "TwentyFiveCoins", "FiftyCoins", "HundredCoins", "FiveHundredCoins"})
            if (o->CompareTag(tag)) pickups.push_back(o.get());
    for (Oil* oil : w.FindObjectsOfType<Oil>()) slicks.push_back(&oil->sceneObject());

    // Key presses: injected now (they apply in the next frame) and written for that frame.
    std::map<std::string, bool> held;
    std::ostringstream script;
    script << "[";
    auto press = [&](const char* key, bool down, double nextFrameTime) {
        if (held[key] == down) return;
        held[key] = down;
        input->InjectKey(*KeyCodeFromName(key), down);
        char line[128];
        std::snprintf(line, sizeof line, "%s\n  {\"t\": %.2f, \"key\": \"%s\", \"down\": %s}", script.tellp() > 1 ? "," : "",
                      nextFrameTime, key, down ? "true" : "false");
        script << line;
    };

    int target = 1;
    int frame = 0;
    for (; frame < 6000 && !run->gameover; ++frame) {
        w.Step(kFrame);
        const double next = (frame + 2) * static_cast<double>(kFrame);
        const bool late = Time::unscaledTime() > kEnergyFromSeconds;
        const Vector3 p = car->transform().position();
        const Vector3 v = body->velocity();
        const float vz = std::max(v.z, 1.0f);

        // Per lane: seconds until the car closes on what is ahead; cars alongside (now or
        // within the next second) make a lane unreachable.
        float ttc[3] = {99.0f, 99.0f, 99.0f};
        bool alongside[3] = {false, false, false};
        for (const Ref<SceneObject>& o : pool->pooledObjects) {
            const Vector3 c = o->transform().position();
            const bool stopped = o->GetComponent<TrafficCarDriver>()->crashed;
            const float rel = vz - (stopped ? 0.0f : o->GetComponent<RigidBody>()->velocity().z);
            for (int l = 0; l < 3; ++l) {
                if (std::abs(c.x - kLanes[l]) > 1.6f) continue;
                const float dz = c.z - p.z;
                if (dz > -8.0f && dz - rel < 8.0f) alongside[l] = true;
                if (dz >= 3.0f) ttc[l] = std::min(ttc[l], rel > 0.1f ? std::max((dz - 5.0f) / rel, 0.0f) : 99.0f);
            }
        }
        for (SceneObject* slick : slicks) {
            const Vector3 c = slick->transform().position();
            for (int l = 0; l < 3; ++l)
                if (std::abs(c.x - kLanes[l]) <= 1.6f && c.z - p.z >= -2.0f)
                    ttc[l] = std::min(ttc[l], std::max((c.z - p.z - 6.0f) / vz, 0.0f));
        }
        int lane = 0;
        for (int l = 1; l < 3; ++l)
            if (std::abs(p.x - kLanes[l]) < std::abs(p.x - kLanes[lane])) lane = l;
        auto reachable = [&](int l) {
            if (l == lane) return true;
            if (alongside[l]) return false;
            return std::abs(l - lane) < 2 || (!alongside[1] && ttc[1] > 1.2f);
        };
        auto pickupsAhead = [&](int l) {
            float b = 0.0f;
            for (SceneObject* pickup : pickups) {
                if (!pickup->activeSelf()) continue;
                const Vector3 q = pickup->transform().position();
                if (q.z - p.z < 5.0f || q.z - p.z > 70.0f || std::abs(q.x - kLanes[l]) > 1.0f) continue;
                if (pickup->CompareTag("Battery")) b += late ? -3.0f : (run->totalEnergy < 85.0f ? 3.0f : 0.5f);
                else b += 0.8f;
            }
            return b;
        };

        // A lane is kept while it is free for 4 s; otherwise the freest reachable one.
        if (std::abs(p.x - kLanes[target]) < 0.8f) {
            int best = lane;
            float bestScore = std::min(ttc[lane], 8.0f) + (ttc[lane] > 4.0f ? pickupsAhead(lane) + 1.5f : 0.0f);
            for (int l = 0; l < 3; ++l) {
                if (l == lane || !reachable(l)) continue;
                const float score = std::min(ttc[l], 8.0f) + (ttc[l] > 3.0f ? pickupsAhead(l) : 0.0f) - 0.5f * std::abs(l - lane);
                if (score > bestScore + 0.5f) {
                    bestScore = score;
                    best = l;
                }
            }
            target = best;
        }

        // Lean 0.4 m towards a car in the next lane about to be passed: a near miss.
        float x = kLanes[target];
        if (std::abs(p.x - kLanes[target]) < 0.8f && ttc[target] > 2.5f)
            for (const Ref<SceneObject>& o : pool->pooledObjects) {
                const Vector3 c = o->transform().position();
                const float dx = c.x - kLanes[target];
                if (c.z - p.z >= -3.0f && c.z - p.z <= 12.0f && std::abs(std::abs(dx) - 3.0f) < 0.5f) x = kLanes[target] + (dx > 0 ? 0.4f : -0.4f);
            }

        // Steering: a sideways speed in proportion to the distance to go.
        const float wanted = std::clamp((x - p.x) * 2.5f, -6.0f, 6.0f);
        press("LeftArrow", wanted - v.x < -1.0f, next);
        press("RightArrow", wanted - v.x > 1.0f, next);

        // Speed: a cruise of 88 (120 late), braking when every reachable lane closes.
        float freest = ttc[lane];
        for (int l = 0; l < 3; ++l)
            if (reachable(l)) freest = std::max(freest, ttc[l]);
        const bool brake = ((ttc[target] < 2.2f && std::abs(p.x - kLanes[target]) < 1.2f) || freest < 3.0f) && controller->speed > 25.0f;
        press("DownArrow", brake, next);
        press("UpArrow", !brake && controller->speed < (late ? 120.0f : 88.0f), next);
    }
    script << "\n]\n";
    const char* out = std::getenv("WEAVE_OUT");
    std::ofstream(out ? out : "/tmp/weave.json") << script.str();
    std::printf("recorded %d frames: %s, energy %.1f, coins %d, near misses %d, z %.0f\n", frame,
                run->gameover ? "run ended" : "still running", run->totalEnergy, run->totalCoins, run->nearMisses,
                car->transform().position().z);
}

}  // namespace
}  // namespace worldtest
