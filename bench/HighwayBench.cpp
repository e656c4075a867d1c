// The day highway scene (assets/scenes/Town_Highway.json) run headless on the fixed clock for
// 60 simulated seconds (3000 frames of 1/50 s) with the lane-weaving drive of
// tests/data/world/weave.json, with the scene's own traffic and with 50 and 200 traffic cars
// (the scene's list of traffic templates repeated). Reported per run:
//   us_per_frame          CPU time of one simulated frame (the whole game and engine)
//   us_per_frame_per_car  the same divided by the traffic count
//   peak_rss_MB           getrusage ru_maxrss after the run (the process's peak so far)
//   pool_allocs           operator new calls made inside the three pools' frame ticks over
//                         300 extra frames (the pools only move objects: expected 0, except
//                         when a collected pickup is re-activated, which the engine's
//                         SetActive does with a small vector)
//   frame_allocs          operator new calls per frame of the whole loop, for reference
//   touching_pairs        collider pairs touching or inside a trigger, per frame (mean)
//   jumps_per_frame       overlap jumps (a traffic car inside another moved ahead) per frame:
//                         the placement window is fixed, so more cars means crowded lanes,
//                         more contacts and more jumps per car
// To keep all 60 s driven, the player's car passes through traffic cars (the layers Vehicle
// and TrafficCar do not collide) and its energy is kept full; everything else is the scene.
// Run: build/release/bench/HighwayBench --benchmark_counters_tabular=true

#include "engine/app/SettingsStore.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/run/PlayerHandler.h"
#include "game/world/CoinsPooling.h"
#include "game/world/RoadPooling.h"
#include "game/world/TrafficPooling.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

// [SECTION] counting operator new (this binary only)

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
}  // namespace

// Replaced for the whole binary: malloc underneath, so free() is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

constexpr int kFrames = 3000;  // 60 s at 50 frames per second
constexpr float kFrame = 1.0f / 50.0f;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

/// The day scene, with its traffic list repeated up to `cars` entries (0: as it is).
std::string SceneFile(int cars, const std::string& dir) {
    const std::string original = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/Town_Highway.json";
    if (cars == 0) return original;
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(original));
    for (auto& object : scene["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"])
            if (component["type"] == "TrafficPooling") {
                nlohmann::json own = component["trafficCars"], list = nlohmann::json::array();
                for (int i = 0; i < cars; ++i) list.push_back(own[static_cast<size_t>(i) % own.size()]);
                component["trafficCars"] = list;
            }
    }
    const std::string file = dir + "/Town_Highway_" + std::to_string(cars) + ".json";
    std::ofstream(file) << scene.dump();
    return file;
}

void BM_HighwayRun(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const std::string dir = (std::filesystem::temp_directory_path() / ("overtake-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string scene = SceneFile(cars, dir);
    double cpu = 0.0;
    long long jumps = 0, touching = 0;
    long long poolAllocs = 0, frameAllocs = 0, poolFramesWithAllocs = 0;
    size_t traffic = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir + "/store");
        SettingsStore::Main().Open(dir + "/store");
        World world;
        world.MakeCurrent();
        Random::InitState(1);
        EngineConfig config;
        config.inputScript = std::string(OVERTAKE_ASSETS_DIR) + "/../tests/data/world/weave.json";
        EngineSystems::Install(world, config);
        SceneManager& scenes = *world.GetSystem<SceneManager>();
        scenes.LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes");
        std::string error;
        if (!scenes.LoadSceneFile(scene, "Town_Highway", &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Vehicle"), LayerMask::NameToLayer("TrafficCar"));
        SceneObject* car = world.FindWithTag("Player");
        PlayerHandler* run = car ? car->GetComponent<PlayerHandler>() : nullptr;
        TrafficPooling* trafficPool = TrafficPooling::Instance();
        RoadPooling* roadPool = RoadPooling::Instance();
        CoinsPooling* coinPool = CoinsPooling::Instance();
        if (!run || !trafficPool || !roadPool || !coinPool) {
            state.SkipWithError("the highway scene did not set up its run");
            break;
        }
        traffic = trafficPool->pooledObjects.size();
        PhysicsSystem* physics = PhysicsSystem::Of(&world);
        state.ResumeTiming();

        const double start = ThreadCpuSeconds();
        for (int frame = 0; frame < kFrames; ++frame) {
            run->totalEnergy = 100.0f;
            world.Step(kFrame);
            touching += physics->touchingPairCount();
        }
        cpu += ThreadCpuSeconds() - start;
        jumps += TrafficPooling::overlapJumps;

        state.PauseTiming();
        // The pools' frame ticks on their own, counted, then whole frames, counted.
        for (int frame = 0; frame < 300; ++frame) {
            g_allocations = 0;
            g_counting = true;
            trafficPool->Update();
            roadPool->Update();
            coinPool->Update();
            g_counting = false;
            poolAllocs += g_allocations;
            poolFramesWithAllocs += g_allocations > 0;
            g_allocations = 0;
            g_counting = true;
            run->totalEnergy = 100.0f;
            world.Step(kFrame);
            g_counting = false;
            frameAllocs += g_allocations;
        }
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double runs = static_cast<double>(state.iterations());
    state.counters["traffic_cars"] = static_cast<double>(traffic);
    state.counters["us_per_frame"] = 1e6 * cpu / (runs * kFrames);
    state.counters["us_per_frame_per_car"] = 1e6 * cpu / (runs * kFrames * static_cast<double>(traffic));
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["pool_allocs"] = static_cast<double>(poolAllocs) / runs;
    state.counters["pool_frames_with_allocs"] = static_cast<double>(poolFramesWithAllocs) / runs;
    state.counters["touching_pairs"] = static_cast<double>(touching) / (runs * kFrames);
    state.counters["jumps_per_frame"] = static_cast<double>(jumps) / (runs * kFrames);
    state.counters["frame_allocs"] = static_cast<double>(frameAllocs) / (runs * 300.0);
    SettingsStore::Main().Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HighwayRun)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
