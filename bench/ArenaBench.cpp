// The arena (assets/scenes/Arena.json) run headless on the fixed clock for two simulated
// minutes (6000 frames of 1/50 s) with 0, 4, 8 and 16 AI cars, beside the day highway
// (Town_Highway with its ten traffic cars and the weaving drive) for as long, in the same run.
// Each case plays `kRounds` rounds; a round is a highway run and then an arena run, so that the
// two sides of a round see the machine alike (other work on a shared machine slows both).
// Scene loading is not measured; the countdown before the match (5 s) is. Reported:
//   vehicles               cars simulated: the AI cars (or traffic cars) plus the player's
//   cpu_ms_per_sim_s       CPU time of one simulated second (the whole game and engine), the
//                          quickest round (the one least disturbed by other work)
//   cpu_us_per_sim_s_per_vehicle   the same per vehicle
//   highway_us_per_sim_s_per_vehicle   the highway's, its quickest run so far in this process
//                          (BM_Highway's and every round's: the same work each time)
//   vs_highway             the arena's per-vehicle figure over the highway's, each the quickest
//                          run: other work on the machine comes in bursts that slow one run and
//                          spare the next, so a side's quickest run is the one that shows its cost
//   vs_highway_median      the median of the rounds' own ratios (each arena run over the highway
//                          run just before it), and vs_highway_lo / _hi their spread: a median
//                          far above vs_highway says the machine was busy
//   ms_per_added_ai        cpu_ms_per_sim_s over the previous case's, per AI car added (0 for
//                          the first case): alike for 4, 8 and 16 AI when the cost grows linearly
//                          with the AI count
// The case of 0 AI cars shows the arena's own cost without opponents (the player's car, the
// scene, its interface); the per-vehicle comparison is meant for 4, 8 and 16.
//   eliminated             AI cars that left the floor anyway (expected 0)
// So that every AI car drives the whole time, the copy of the arena benchmarked has a wall
// round the floor (seen by the AI cars' rays) and the AI cars start on a ring of their own;
// the player's car waits in the garage. The highway run keeps the player's energy full and
// lets it pass through traffic, as HighwayBench does.
//   vs_previous            from the second case on: cpu_ms_per_sim_s over the previous case's
//                          (also printed: "200 AI cars cost 4.3x 50 ...")
//   paired_vs_previous     from the second case on (a larger count), each round also runs the
//                          previous case's count right after its own arena run: the median of
//                          the rounds' CPU ratios, each pair seeing the machine alike (printed
//                          with their spread beside the quickest rounds' ratio)
// Run: build/release/bench/ArenaBench --benchmark_counters_tabular=true [AI counts, default 0 4 8 16]
//      (e.g. ArenaBench 10 50 200: more than 16 AI cars start on rings 6 m apart, see SpawnRings;
//      above 50 the floor, its wall and the rings stretch so that each car has the floor it has
//      at 50, see FloorStretch: the growth from 50 then measures more cars, not a denser crowd)
// OVERTAKE_BENCH_SECONDS and OVERTAKE_BENCH_ROUNDS change the simulated seconds per run and the
// rounds (a short single round serves a profiler: valgrind --tool=callgrind).

#include "engine/app/SettingsStore.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/arena/ArenaHandler.h"
#include "game/run/PlayerHandler.h"
#include "game/world/TrafficPooling.h"

#include "bench/BenchClock.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using nlohmann::json;

/// A positive whole number from the environment, else the default.
int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

constexpr float kFrame = 1.0f / 50.0f;
const int kFrames = 50 * FromEnvironment("OVERTAKE_BENCH_SECONDS", 120);
const int kRounds = FromEnvironment("OVERTAKE_BENCH_ROUNDS", 7);
const double kSimSeconds = kFrames * kFrame;

std::string TempDir() {
    const std::string dir = (std::filesystem::temp_directory_path() / ("overtake-arena-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    return dir;
}

json Box(const std::string& name, std::array<float, 3> pos, std::array<float, 3> size) {
    return {{"name", name},
            {"position", pos},
            {"scale", size},
            {"components", json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"color", "#a33a2a"}},
                                        {{"type", "BoxCollider"}, {"size", {1, 1, 1}}}})}};
}

struct SpawnPoint {
    double x, z;
};

/// Starts for `cars` AI cars facing the centre: up to 16 on one ring of 27 m (as the arena's
/// own), more on rings 6 m apart from 37 m inwards, 3.5 m apart along each (a car is about 2 m
/// wide and 4.5 m long), the outer rings filled first; 240 fit inside the bench's wall.
std::vector<SpawnPoint> SpawnRings(int cars) {
    std::vector<SpawnPoint> points;
    if (cars <= 16) {
        for (int i = 0; i < cars; ++i) {
            const double a = 2.0 * M_PI * i / cars;
            points.push_back({27.0 * std::sin(a), 27.0 * std::cos(a)});
        }
        return points;
    }
    int left = cars;
    for (double radius = 37.0; left > 0 && radius > 4.0; radius -= 6.0) {
        const int fit = static_cast<int>(2.0 * M_PI * radius / 3.5);
        const int here = std::min(left, fit);
        for (int i = 0; i < here; ++i) {
            const double a = 2.0 * M_PI * i / here;
            points.push_back({radius * std::sin(a), radius * std::cos(a)});
        }
        left -= here;
    }
    while (static_cast<int>(points.size()) < cars) points.push_back({0.0, 0.0});  // more than fit: piled in the middle
    return points;
}

constexpr int kDensityCars = 50;       ///< above this many AI cars the floor grows with the count
constexpr double kFloorHalf = 40.0;    ///< metres, the scene's floor (80 x 80)
constexpr double kSpanningLength = 10.0;  ///< metres: a floor part at least this long spans the floor

/// How much the bench's floor is stretched across (x and z) for `cars` AI cars: 1 up to
/// kDensityCars, then as the square root of the count, so that every car has as much floor
/// as at kDensityCars and a larger count measures more cars, not a denser crowd.
double FloorStretch(int cars) { return cars <= kDensityCars ? 1.0 : std::sqrt(static_cast<double>(cars) / kDensityCars); }

/// Stretches the floor's parts by `k` across: their places, the floor itself and the lengths
/// of the barriers along the edges (ramps and blocks keep their size).
void StretchFloor(json& floor, double k) {
    for (auto& part : floor["children"]) {
        if (part.contains("position")) {
            part["position"][0] = part["position"][0].get<double>() * k;
            part["position"][2] = part["position"][2].get<double>() * k;
        }
        if (!part.contains("scale")) continue;
        for (int axis : {0, 2})
            if (part["scale"][axis].get<double>() >= kSpanningLength) part["scale"][axis] = part["scale"][axis].get<double>() * k;
    }
}

/// Moves an object (or, when it has no place of its own, each of its parts) by dz metres.
void ShiftZ(json& object, double dz) {
    if (object.contains("position")) {
        object["position"][2] = object["position"][2].get<double>() + dz;
        return;
    }
    for (auto& part : object["children"]) ShiftZ(part, dz);
}

/// The arena with `cars` AI cars (the scene's templates in turn), a ring of spawn points of
/// their own and a wall round the floor; above kDensityCars cars the floor, its wall and the
/// spawn rings are stretched by FloorStretch and the garage moved out to the stretched edge.
std::string ArenaFile(int cars, const std::string& dir) {
    json scene = json::parse(std::ifstream(std::string(OVERTAKE_ASSETS_DIR) + "/scenes/Arena.json"));
    json spawns = {{"name", "Bench Spawns"}, {"children", json::array()}};
    const double k = FloorStretch(cars);
    for (auto& object : scene["objects"]) {
        if (k > 1.0 && (object["name"] == "Garage" || object["name"] == "Spawner")) ShiftZ(object, -(k - 1.0) * kFloorHalf);
        if (object["name"] == "Arena Floor") {
            if (k > 1.0) StretchFloor(object, k);
            const float half = static_cast<float>(kFloorHalf * k), h = 1.2f;
            object["children"].push_back(Box("Bench Wall N", {0, h / 2, half + 0.5f}, {2 * half + 2, h, 1}));
            object["children"].push_back(Box("Bench Wall S", {0, h / 2, -half - 0.5f}, {2 * half + 2, h, 1}));
            object["children"].push_back(Box("Bench Wall E", {half + 0.5f, h / 2, 0}, {1, h, 2 * half}));
            object["children"].push_back(Box("Bench Wall W", {-half - 0.5f, h / 2, 0}, {1, h, 2 * half}));
        }
        if (!object.contains("components")) continue;
        for (auto& component : object["components"]) {
            if (component["type"] != "ArenaHandler") continue;
            const json own = {"ArenaCars/Bruiser", "ArenaCars/Viper", "ArenaCars/Hornet",
                              "ArenaCars/Phantom", "ArenaCars/Rhino", "ArenaCars/Blaze"};
            json list = json::array(), points = json::array();
            const std::vector<SpawnPoint> ring = SpawnRings(cars);
            for (int i = 0; i < cars; ++i) {
                list.push_back(own[static_cast<size_t>(i) % own.size()]);
                const double x = k * ring[static_cast<size_t>(i)].x, z = k * ring[static_cast<size_t>(i)].z;
                const double yaw = std::fmod(std::atan2(-x, -z) * 180.0 / M_PI + 360.0, 360.0);
                spawns["children"].push_back({{"name", "Spawn " + std::to_string(i)},
                                              {"position", {x, 0.65, z}},
                                              {"rotation", {0, yaw, 0}}});
                points.push_back("Bench Spawns/Spawn " + std::to_string(i));
            }
            component["aiCar"] = list;
            component["aiSpawn"] = points;
        }
    }
    scene["objects"].push_back(spawns);
    const std::string file = dir + "/Arena_" + std::to_string(cars) + ".json";
    std::ofstream(file) << scene.dump();
    return file;
}

struct Session {
    std::string dir = TempDir();
    World world;
    SceneManager* scenes = nullptr;
    Session(const std::string& inputScript) {
        std::filesystem::remove_all(dir + "/store");
        SettingsStore::Main().Open(dir + "/store");
        world.MakeCurrent();
        Random::InitState(1);
        EngineConfig config;
        config.inputScript = inputScript;
        EngineSystems::Install(world, config);
        scenes = world.GetSystem<SceneManager>();
        scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes");
    }
    ~Session() { SettingsStore::Main().Close(); }
};

/// One measured run: CPU seconds of the frame loop and the vehicles it simulated.
struct RunCost {
    double cpu = 0.0;
    size_t vehicles = 0;

    /// µs of CPU per simulated second per vehicle.
    double PerVehicle() const { return 1e6 * cpu / kSimSeconds / static_cast<double>(vehicles); }
};

/// CPU seconds of kFrames frames of the loop (the player's energy held full when one is given).
[[gnu::noinline]] double CpuSecondsOfFrames(World& world, PlayerHandler* keepEnergyFull) {
    const double start = bench::ThreadCpuSeconds();
    for (int frame = 0; frame < kFrames; ++frame) {
        if (keepEnergyFull) keepEnergyFull->totalEnergy = 100.0f;
        world.Step(kFrame);
    }
    return bench::ThreadCpuSeconds() - start;
}

// The measured loop and the two sides are kept out of line so that a profile finds them.

/// The quickest highway run of the process so far.
RunCost g_quickestHighway{1e30, 0};

/// The highway, its traffic and the weaving player.
[[gnu::noinline]] bool RunHighway(RunCost& cost, std::string& error) {
    Session s(std::string(OVERTAKE_ASSETS_DIR) + "/../tests/data/world/weave.json");
    if (!s.scenes->LoadSceneNow("Town_Highway", &error)) return false;
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Vehicle"), LayerMask::NameToLayer("TrafficCar"));
    PlayerHandler* run = s.world.FindWithTag("Player")->GetComponent<PlayerHandler>();
    cost.vehicles = TrafficPooling::Instance()->pooledObjects.size() + 1;
    cost.cpu = CpuSecondsOfFrames(s.world, run);
    if (cost.cpu < g_quickestHighway.cpu) g_quickestHighway = cost;
    return true;
}

/// The walled arena with `cars` AI cars; `eliminated` gets the AI cars that fell out anyway.
[[gnu::noinline]] bool RunArena(int cars, RunCost& cost, int& eliminated, std::string& error) {
    Session s("");
    const std::string file = ArenaFile(cars, s.dir);
    if (!s.scenes->LoadSceneFile(file, "Arena", &error)) return false;
    cost.vehicles = static_cast<size_t>(cars + 1);
    cost.cpu = CpuSecondsOfFrames(s.world, nullptr);
    eliminated = ArenaHandler::Instance()->diedAICars;
    return true;
}

void BM_Highway(benchmark::State& state) {
    RunCost best{1e30, 0};
    for (auto _ : state) {
        RunCost one;
        std::string error;
        if (!RunHighway(one, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (one.cpu < best.cpu) best = one;
    }
    state.counters["vehicles"] = static_cast<double>(best.vehicles);
    state.counters["cpu_ms_per_sim_s"] = 1e3 * best.cpu / kSimSeconds;
    state.counters["cpu_us_per_sim_s_per_vehicle"] = best.PerVehicle();
}

void BM_Arena(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    // The cases run in the order given: each is compared with the one before.
    static int previousCars = -1;
    static double previousMs = 0.0;
    const int pairedWith = previousCars > 0 && cars > previousCars ? previousCars : 0;
    RunCost bestArena{1e30, 0};
    std::vector<double> ratios;  // per round: the arena's per-vehicle cost over its highway run's
    std::vector<double> paired;  // per round: the arena's CPU over the previous case's, run just after it
    int eliminated = 0;
    for (auto _ : state) {
        RunCost highway, arena, before;
        int out = 0, outBefore = 0;
        std::string error;
        if (!RunHighway(highway, error) || !RunArena(cars, arena, out, error) ||
            (pairedWith > 0 && !RunArena(pairedWith, before, outBefore, error))) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (arena.cpu < bestArena.cpu) bestArena = arena;
        ratios.push_back(arena.PerVehicle() / highway.PerVehicle());
        if (pairedWith > 0) paired.push_back(arena.cpu / before.cpu);
        eliminated = std::max(eliminated, out);
    }
    state.counters["vehicles"] = static_cast<double>(bestArena.vehicles);
    state.counters["cpu_ms_per_sim_s"] = 1e3 * bestArena.cpu / kSimSeconds;
    state.counters["cpu_us_per_sim_s_per_vehicle"] = bestArena.PerVehicle();
    state.counters["highway_us_per_sim_s_per_vehicle"] = g_quickestHighway.PerVehicle();
    state.counters["vs_highway"] = bestArena.PerVehicle() / g_quickestHighway.PerVehicle();
    state.counters["vs_highway_median"] = bench::Median(ratios);
    state.counters["vs_highway_lo"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["vs_highway_hi"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["eliminated"] = eliminated;
    const double ms = 1e3 * bestArena.cpu / kSimSeconds;
    state.counters["ms_per_added_ai"] = previousCars >= 0 && cars > previousCars ? (ms - previousMs) / (cars - previousCars) : 0.0;
    if (pairedWith > 0) {
        state.counters["vs_previous"] = ms / previousMs;
        state.counters["paired_vs_previous"] = bench::Median(paired);
        std::printf("%d AI cars cost %.2fx %d (quickest rounds; rounds in pairs: median %.2fx, %.2f..%.2f; linear %.2fx)\n",
                    cars, ms / previousMs, previousCars, bench::Median(paired), *std::min_element(paired.begin(), paired.end()),
                    *std::max_element(paired.begin(), paired.end()), static_cast<double>(cars) / previousCars);
    }
    previousCars = cars;
    previousMs = ms;
}

}  // namespace

/// Arguments that are whole numbers are the AI counts to run, in order (default 0 4 8 16);
/// the rest go to Google Benchmark.
int main(int argc, char** argv) {
    std::vector<int> counts;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (end != argv[i] && *end == '\0' && n >= 0) counts.push_back(static_cast<int>(n));
        else rest.push_back(argv[i]);
    }
    if (counts.empty()) counts = {0, 4, 8, 16};
    benchmark::RegisterBenchmark("BM_Highway", BM_Highway)->Unit(benchmark::kMillisecond)->Iterations(kRounds);
    auto* arena = benchmark::RegisterBenchmark("BM_Arena", BM_Arena)->Unit(benchmark::kMillisecond)->Iterations(kRounds);
    for (int n : counts) arena->Arg(n);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
