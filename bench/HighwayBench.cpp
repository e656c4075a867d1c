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
// BM_HighwayHour plays one continuous run of an hour (OVERTAKE_BENCH_MINUTES sets another span)
// the same way, the energy held full, and reports µs CPU per frame of each ten-minute block
// (us_per_frame_block1..6), the last over the first (flat: about 1) and the battery watches
// running at the end (one).
// To keep all 60 s driven, the player's car passes through traffic cars (the layers Vehicle
// and TrafficCar do not collide) and its energy is kept full; everything else is the scene.
//
// BM_HighwayVsFloor/N (N = 11, 50, 200, 1,000; above 200, three rounds) runs, in turns within
// one process, the same highway with N vehicles (the player and N - 1 traffic cars) and the
// raw-Bullet floor of N vehicles (bench/RawBulletFloor.h: btRaycastVehicle cars, the traffic
// locked to z, static road boxes, the player's four side rays, 0.02 s steps), as many steps as
// the highway ran. The traffic density is held at the
// scene's (10 cars in the window) by stretching the placement windows by (N - 1) / 10 in both
// (TrafficPooling::placementScale; the scene files keep their window). Reported, the fastest of
// `kRounds` turns each:
//   highway_ms, floor_ms  ms CPU per vehicle per simulated second (physics time: steps × 0.02 s)
//   ratio                 highway_ms / floor_ms
//   bare_ms               the same for the bare floor (bench/BarePlaneFloor.h: N stock
//                         btRaycastVehicle cars on one static plane, nothing else) over as many
//                         steps, run after the road floor in every round
//   bare_ratio            highway over bare, fastest runs; steady_bare_ratio from the blocks'
//                         fastest rounds; paired_bare_ratio the median of the rounds' own ratios
//                         (also printed: "N vehicles: highway ... bare Bullet cars on a plane ...")
//   vs_50, floor_vs_50    above 50 vehicles: CPU per simulated second over that of 50 vehicles
//                         (4 at 200 is linear), fastest over fastest, from rounds of 50 run in
//                         turn with these rounds; also printed as a line ("200 vehicles cost
//                         4.1x 50 ...")
//   paired_vs_50          the median of the rounds' own growths (each larger run over the run
//                         of 50 right after it): steadier on a loaded machine
//   steady_vs_50,         the same growths from steady costs: each run is timed in blocks (50
//   floor_steady_vs_50    frames of the highway, 60 steps of the floor, about a simulated
//                         second), every block's cost is its fastest over the rounds, and a run
//                         costs the sum of its blocks. The runs are deterministic, so a block
//                         does the same work in every round; a neighbour that slows the machine
//                         for a while (shared caches and memory) costs a few blocks of one round,
//                         not the whole run. Also printed, and `steady_ratio` beside `ratio`.
// For a profiler, OVERTAKE_BENCH_FRAMES (default 3000) shortens the highway runs of
// BM_HighwayVsFloor (the floors follow its step count) and OVERTAKE_BENCH_ROUNDS sets its rounds.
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

#include "bench/BarePlaneFloor.h"
#include "bench/RawBulletFloor.h"

#include "bench/BenchClock.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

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

/// The day scene, with its traffic list repeated up to `cars` entries (0: as it is) and the
/// pool distance stretched with the placement window.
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
                const float far = static_cast<float>(TrafficPooling::ScaledFar(TrafficPooling::PlacementMin, TrafficPooling::PlacementMax));
                component["distance"] = std::max(component["distance"].get<float>(), far + 100.0f);
            }
    }
    const std::string file = dir + "/Town_Highway_" + std::to_string(cars) + ".json";
    std::ofstream(file) << scene.dump();
    return file;
}

std::string BenchDir() {
    return (std::filesystem::temp_directory_path() / ("overtake-bench-" + std::to_string(::getpid()))).string();
}

/// One highway run set up headless with the weave drive: fresh store, world, seed 1, scene.
struct HighwayRun {
    /// Opened before the world is made and closed after it is gone.
    struct Store {
        explicit Store(const std::string& dir) {
            std::filesystem::remove_all(dir + "/store");
            SettingsStore::Main().Open(dir + "/store");
        }
        ~Store() { SettingsStore::Main().Close(); }
    } store;
    World world;
    PlayerHandler* run = nullptr;
    TrafficPooling* trafficPool = nullptr;
    RoadPooling* roadPool = nullptr;
    CoinsPooling* coinPool = nullptr;
    PhysicsSystem* physics = nullptr;
    std::string error;

    HighwayRun(const std::string& scene, const std::string& dir) : store(dir) {
        world.MakeCurrent();
        Random::InitState(1);
        EngineConfig config;
        config.inputScript = std::string(OVERTAKE_ASSETS_DIR) + "/../tests/data/world/weave.json";
        EngineSystems::Install(world, config);
        SceneManager& scenes = *world.GetSystem<SceneManager>();
        scenes.LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes");
        if (!scenes.LoadSceneFile(scene, "Town_Highway", &error)) return;
        Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Vehicle"), LayerMask::NameToLayer("TrafficCar"));
        SceneObject* car = world.FindWithTag("Player");
        run = car ? car->GetComponent<PlayerHandler>() : nullptr;
        trafficPool = TrafficPooling::Instance();
        roadPool = RoadPooling::Instance();
        coinPool = CoinsPooling::Instance();
        physics = PhysicsSystem::Of(&world);
        if (!run || !trafficPool || !roadPool || !coinPool) error = "the highway scene did not set up its run";
    }
    void Frame() {
        run->totalEnergy = 100.0f;
        world.Step(kFrame);
    }
};

void BM_HighwayRun(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const std::string dir = BenchDir();
    std::filesystem::create_directories(dir);
    const std::string scene = SceneFile(cars, dir);
    double cpu = 0.0;
    long long jumps = 0, touching = 0;
    long long poolAllocs = 0, frameAllocs = 0, poolFramesWithAllocs = 0;
    size_t traffic = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HighwayRun highway(scene, dir);
        if (!highway.error.empty()) {
            state.SkipWithError(highway.error.c_str());
            break;
        }
        traffic = highway.trafficPool->pooledObjects.size();
        state.ResumeTiming();

        const double start = bench::ThreadCpuSeconds();
        for (int frame = 0; frame < kFrames; ++frame) {
            highway.Frame();
            touching += highway.physics->touchingPairCount();
        }
        cpu += bench::ThreadCpuSeconds() - start;
        jumps += TrafficPooling::overlapJumps;

        state.PauseTiming();
        // The pools' frame ticks on their own, counted, then whole frames, counted.
        for (int frame = 0; frame < 300; ++frame) {
            g_allocations = 0;
            g_counting = true;
            highway.trafficPool->Update();
            highway.roadPool->Update();
            highway.coinPool->Update();
            g_counting = false;
            poolAllocs += g_allocations;
            poolFramesWithAllocs += g_allocations > 0;
            g_allocations = 0;
            g_counting = true;
            highway.Frame();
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
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HighwayRun)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// [SECTION] an hour of one continuous run

/// Minutes of the continuous run (OVERTAKE_BENCH_MINUTES, default 60).
int HourMinutes() {
    const char* text = std::getenv("OVERTAKE_BENCH_MINUTES");
    const int minutes = text ? std::atoi(text) : 0;
    return minutes > 0 ? minutes : 60;
}

void BM_HighwayHour(benchmark::State& state) {
    constexpr int kBlockFrames = 10 * 60 * 50;  // ten simulated minutes
    const int blocks = std::max(1, HourMinutes() / 10);
    const std::string dir = BenchDir();
    std::filesystem::create_directories(dir);
    std::vector<double> perFrame;  // µs CPU per frame of each block
    int watches = 0;
    for (auto _ : state) {
        HighwayRun highway(SceneFile(0, dir), dir);
        if (!highway.error.empty()) {
            state.SkipWithError(highway.error.c_str());
            break;
        }
        for (int block = 0; block < blocks; ++block) {
            const double start = bench::ThreadCpuSeconds();
            for (int frame = 0; frame < kBlockFrames; ++frame) highway.Frame();
            perFrame.push_back(1e6 * (bench::ThreadCpuSeconds() - start) / kBlockFrames);
        }
        watches = highway.run->energyWatch().watches();
    }
    std::filesystem::remove_all(dir);
    if (perFrame.empty()) return;
    std::string line;
    for (size_t i = 0; i < perFrame.size(); ++i) {
        state.counters["us_per_frame_block" + std::to_string(i + 1)] = perFrame[i];
        char figure[32];
        std::snprintf(figure, sizeof figure, "%s%.1f", i ? " " : "", perFrame[i]);
        line += figure;
    }
    state.counters["last_vs_first"] = perFrame.back() / perFrame.front();
    state.counters["battery_watches"] = watches;
    std::printf("continuous run, us CPU per frame per ten minutes: %s (last %.3fx first; battery watches at the end %d)\n",
                line.c_str(), perFrame.back() / perFrame.front(), watches);
}
BENCHMARK(BM_HighwayHour)->Unit(benchmark::kSecond)->Iterations(1);

// [SECTION] the highway against the raw-Bullet floor

constexpr int kRounds = 5;
constexpr int kLargeRounds = 3;  ///< rounds above 200 vehicles (a round of 1,000 takes half a minute)

/// A positive whole number from the environment, or `otherwise`.
int EnvCount(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : otherwise;
}
constexpr int kGrowthBase = 50;  ///< larger counts are compared with this one
const float kLanes[] = {-3.0f, 0.0f, 3.0f};  // the scene's lanes

constexpr int kHighwayBlock = 50;  ///< frames per timed block of a highway run
constexpr int kFloorBlock = 60;    ///< floor steps per timed block (50 frames make about 60 steps)

/// Keeps, block by block, the fastest CPU seconds seen over the rounds.
struct BlockTimes {
    std::vector<double> fastest;
    void Add(size_t block, double seconds) {
        if (fastest.size() <= block) fastest.resize(block + 1, seconds);
        fastest[block] = std::min(fastest[block], seconds);
    }
    double Sum() const {
        double sum = 0.0;
        for (double b : fastest) sum += b;
        return sum;
    }
};

/// Times one run's blocks into BlockTimes, each from the end of the one before.
struct BlockClock {
    BlockTimes& blocks;
    double lapStart = bench::ThreadCpuSeconds();
    void Lap(size_t block) {
        const double now = bench::ThreadCpuSeconds();
        blocks.Add(block, now - lapStart);
        lapStart = now;
    }
};

/// CPU seconds and physics steps of one highway run of `vehicles` (player included); each
/// block's CPU seconds go to `blocks`.
std::pair<double, long long> TimeHighway(int vehicles, const std::string& dir, std::string& error, BlockTimes& blocks) {
    const std::string scene = SceneFile(vehicles - 1, dir);
    HighwayRun highway(scene, dir);
    if (!highway.error.empty()) {
        error = highway.error;
        return {0.0, 0};
    }
    const long long steps0 = highway.world.physicsStepCount();
    const double start = bench::ThreadCpuSeconds();
    BlockClock clock{blocks};
    const int frames = EnvCount("OVERTAKE_BENCH_FRAMES", kFrames);
    for (int frame = 0; frame < frames; ++frame) {
        highway.Frame();
        if ((frame + 1) % kHighwayBlock == 0) clock.Lap(static_cast<size_t>(frame / kHighwayBlock));
    }
    return {bench::ThreadCpuSeconds() - start, highway.world.physicsStepCount() - steps0};
}

/// CPU seconds of `steps` floor steps of `vehicles`: the player at 40 m/s (the highway's cruise),
/// traffic at 15..25 m/s placed and re-placed ahead of it in the highway's (stretched) windows.
double TimeFloor(int vehicles, long long steps, BlockTimes& blocks) {
    using bench::RawBulletFloor;
    const float playerSpeed = 40.0f;
    const float far = static_cast<float>(TrafficPooling::ScaledFar(TrafficPooling::PlacementMin, TrafficPooling::PlacementMax));
    RawBulletFloor floor;
    floor.AddRoad(-100.0f, playerSpeed * RawBulletFloor::kStep * static_cast<float>(steps) + far + 100.0f, 241.4f);
    unsigned seed = 1;
    auto next = [&seed](int lo, int hi) {  // a small LCG: the floor needs no engine
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<unsigned>(hi - lo));
    };
    floor.AddCar(0.0f, 0.15f, 0.0f, 1500.0f, playerSpeed, false);
    const int firstFar = TrafficPooling::ScaledFar(TrafficPooling::FirstPlacementMin, TrafficPooling::FirstPlacementMax);
    for (int i = 1; i < vehicles; ++i)
        floor.AddCar(kLanes[next(0, 3)], 0.15f, static_cast<float>(next(TrafficPooling::FirstPlacementMin, firstFar)), 1300.0f,
                     15.0f + 2.5f * static_cast<float>(i % 5), true);
    int hits = 0;
    const double start = bench::ThreadCpuSeconds();
    BlockClock clock{blocks};
    for (long long step = 0; step < steps; ++step) {
        const float playerZ = RawBulletFloor::Z(floor.cars.front());
        for (size_t i = 1; i < floor.cars.size(); ++i)
            if (playerZ - RawBulletFloor::Z(floor.cars[i]) > TrafficPooling::BehindLimit)
                RawBulletFloor::Place(floor.cars[i], kLanes[next(0, 3)],
                                      playerZ + static_cast<float>(next(TrafficPooling::PlacementMin, static_cast<int>(far))));
        hits += floor.Step();
        if ((step + 1) % kFloorBlock == 0 || step + 1 == steps) clock.Lap(static_cast<size_t>(step / kFloorBlock));
    }
    const double cpu = bench::ThreadCpuSeconds() - start;
    benchmark::DoNotOptimize(hits);
    return cpu;
}

/// CPU seconds of `steps` steps of the bare floor of `vehicles` stock cars on a plane.
double TimeBare(int vehicles, long long steps, BlockTimes& blocks) {
    bench::BarePlaneFloor floor(vehicles);
    float speeds = 0.0f;
    const double start = bench::ThreadCpuSeconds();
    BlockClock clock{blocks};
    for (long long step = 0; step < steps; ++step) {
        speeds += floor.Step();
        if ((step + 1) % kFloorBlock == 0 || step + 1 == steps) clock.Lap(static_cast<size_t>(step / kFloorBlock));
    }
    const double cpu = bench::ThreadCpuSeconds() - start;
    benchmark::DoNotOptimize(speeds);
    return cpu;
}

/// The fastest of the rounds of one vehicle count: CPU seconds of the highway and the floor
/// over the same number of physics steps.
struct Best {
    std::optional<double> highway, floor, bare;
    std::vector<double> bareRatios;  ///< each round's highway over its bare floor
    BlockTimes highwayBlocks, floorBlocks, bareBlocks;
    long long steps = 0;
    /// CPU seconds per simulated second.
    double HighwayPerSecond() const { return *highway / (static_cast<double>(steps) * bench::RawBulletFloor::kStep); }
    double FloorPerSecond() const { return *floor / (static_cast<double>(steps) * bench::RawBulletFloor::kStep); }
    /// From the blocks' fastest rounds.
    double SteadyHighwayPerSecond() const { return highwayBlocks.Sum() / (static_cast<double>(steps) * bench::RawBulletFloor::kStep); }
    double SteadyFloorPerSecond() const { return floorBlocks.Sum() / (static_cast<double>(steps) * bench::RawBulletFloor::kStep); }
    double BarePerSecond() const { return *bare / (static_cast<double>(steps) * bench::RawBulletFloor::kStep); }
};

/// One round of `vehicles`: the highway, then both floors for as many steps; false on an error.
/// `highwayPerSecond`: this round's highway CPU seconds per simulated second.
bool Round(int vehicles, const std::string& dir, Best& best, std::string& error, double& highwayPerSecond) {
    TrafficPooling::placementScale = static_cast<float>(vehicles - 1) / 10.0f;
    const auto [cpu, ran] = TimeHighway(vehicles, dir, error, best.highwayBlocks);
    if (error.empty()) {
        best.steps = ran;
        const double floorCpu = TimeFloor(vehicles, ran, best.floorBlocks);
        const double bareCpu = TimeBare(vehicles, ran, best.bareBlocks);
        best.highway = std::min(best.highway.value_or(cpu), cpu);
        best.floor = std::min(best.floor.value_or(floorCpu), floorCpu);
        best.bare = std::min(best.bare.value_or(bareCpu), bareCpu);
        best.bareRatios.push_back(cpu / bareCpu);
        highwayPerSecond = cpu / (static_cast<double>(ran) * bench::RawBulletFloor::kStep);
    }
    TrafficPooling::placementScale = 1.0f;
    return error.empty();
}

void BM_HighwayVsFloor(benchmark::State& state) {
    const int vehicles = static_cast<int>(state.range(0));
    const std::string dir = BenchDir();
    std::filesystem::create_directories(dir);
    // Above 50 vehicles every round also runs 50, so the growth from 50 is read from rounds
    // that ran side by side (the machine's load drifts between benchmarks).
    const bool growth = vehicles > kGrowthBase;
    Best best, base;
    std::vector<double> paired;  // each round's highway growth: its larger run over its run of 50
    for (auto _ : state) {
        const int rounds = EnvCount("OVERTAKE_BENCH_ROUNDS", vehicles > 200 ? kLargeRounds : kRounds);
        for (int round = 0; round < rounds; ++round) {
            std::string error;
            double large = 0.0, small = 0.0;
            if (!Round(vehicles, dir, best, error, large) || (growth && !Round(kGrowthBase, dir, base, error, small))) {
                state.SkipWithError(error.c_str());
                break;
            }
            if (growth) paired.push_back(large / small);
        }
    }
    std::filesystem::remove_all(dir);
    if (!best.highway || !best.floor) return;
    // ms CPU per vehicle per simulated second
    state.counters["vehicles"] = vehicles;
    state.counters["highway_ms"] = 1e3 * best.HighwayPerSecond() / vehicles;
    state.counters["floor_ms"] = 1e3 * best.FloorPerSecond() / vehicles;
    state.counters["ratio"] = *best.highway / *best.floor;
    state.counters["steady_ratio"] = best.SteadyHighwayPerSecond() / best.SteadyFloorPerSecond();
    state.counters["bare_ms"] = 1e3 * best.BarePerSecond() / vehicles;
    state.counters["bare_ratio"] = *best.highway / *best.bare;
    state.counters["steady_bare_ratio"] = best.SteadyHighwayPerSecond() / (best.bareBlocks.Sum() / (static_cast<double>(best.steps) * bench::RawBulletFloor::kStep));
    state.counters["paired_bare_ratio"] = bench::Median(best.bareRatios);
    std::printf("%d vehicles: highway %.4f ms CPU per vehicle per simulated second, bare Bullet cars on a plane %.4f: "
                "%.2fx fastest runs, %.2fx steady, rounds' median %.2fx\n",
                vehicles, 1e3 * best.HighwayPerSecond() / vehicles, 1e3 * best.BarePerSecond() / vehicles, *best.highway / *best.bare,
                state.counters["steady_bare_ratio"].value, bench::Median(best.bareRatios));
    if (!growth || !base.highway || !base.floor) return;
    const double highwayGrowth = best.HighwayPerSecond() / base.HighwayPerSecond();
    const double floorGrowth = best.FloorPerSecond() / base.FloorPerSecond();
    const double steadyGrowth = best.SteadyHighwayPerSecond() / base.SteadyHighwayPerSecond();
    const double steadyFloorGrowth = best.SteadyFloorPerSecond() / base.SteadyFloorPerSecond();
    std::sort(paired.begin(), paired.end());
    state.counters["vs_50"] = highwayGrowth;
    state.counters["paired_vs_50"] = bench::Median(paired);
    state.counters["floor_vs_50"] = floorGrowth;
    state.counters["steady_vs_50"] = steadyGrowth;
    state.counters["floor_steady_vs_50"] = steadyFloorGrowth;
    std::printf("%d vehicles cost %.2fx %d steady (fastest runs %.2fx; rounds in pairs: median %.2fx, %.2f..%.2f; "
                "raw Bullet floor %.2fx steady, %.2fx fastest runs; linear %.2fx)\n",
                vehicles, steadyGrowth, kGrowthBase, highwayGrowth, bench::Median(paired), paired.front(), paired.back(),
                steadyFloorGrowth, floorGrowth, static_cast<double>(vehicles) / kGrowthBase);
}
BENCHMARK(BM_HighwayVsFloor)->Arg(11)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
