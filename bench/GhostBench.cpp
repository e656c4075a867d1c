// Re-simulating a recorded highway run for its ghost (game/ghost/GhostRunner): the day
// highway driven headless with the lane-weaving drive (tests/data/world/weave.json) until the
// results, then the recorded run re-simulated from its log in a second world, as the next run
// does at its start. Two drives:
//   BM_GhostResim/weave   the scene as it is: the run ends when its energy is empty (about 94 s
//                         of driving, 4691 frames)
//   BM_GhostResim/120, /600  120 or 600 s of driving: the energy kept full and the player's car
//                         passing through traffic (as HighwayBench does), in the recorded run and
//                         in the re-simulation alike
// Reported: ms          wall-clock ms of one re-simulation (the second world's set-up, scene
//                       load and every frame)
//           frames      frames re-simulated; us_per_frame
//           code_bytes  the run's stored size (run code characters)
// Run: build/release/bench/GhostBench --benchmark_counters_tabular=true

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/ghost/GhostRace.h"
#include "game/ghost/RunCode.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/Tags.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

using namespace engine;

namespace {

/// The changed rules of the long drive, applied to whichever world is current.
void KeepDriving(World& world, long long frame) {
    if (frame < 0) Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Vehicle"), LayerMask::NameToLayer("TrafficCar"));
    if (SceneObject* car = world.FindWithTag(Tag::Player))
        if (PlayerHandler* run = car->GetComponent<PlayerHandler>()) run->totalEnergy = 100.0f;
}

/// Drives the highway and returns the run's code (with its log).
std::string Record(float seconds, bool keepDriving) {
    const auto dir = std::filesystem::temp_directory_path() / ("overtake-ghostbench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    AppOptions o;
    o.headless = true;
    o.scene = "Town_Highway";
    o.seconds = seconds;
    o.dataDir = dir.string();
    o.inputScript = std::string(OVERTAKE_ASSETS_DIR) + "/../tests/data/world/weave.json";
    if (Application::Start(o) != 0) return "";
    World& world = *Application::CurrentWorld();
    if (keepDriving) KeepDriving(world, -1);
    long long frame = 0;
    while (true) {
        if (keepDriving) KeepDriving(world, frame++);
        if (!Application::Frame(0.0f)) break;
    }
    std::string code = GhostRace::Current() ? GhostRace::Current()->runCode() : "";
    if (code.empty()) {
        // The long drive has no results screen: its recording so far is the run.
        if (GhostRace* race = GhostRace::Current()) code = race->RecordingCode();
    }
    Application::Finish();
    std::filesystem::remove_all(dir);
    return code;
}

void BM_GhostResim(benchmark::State& state) {
    const bool longDrive = state.range(0) > 0;
    const std::string code = Record(longDrive ? static_cast<float>(state.range(0)) : 120.0f, longDrive);
    GhostRecord record;
    std::string error;
    if (!RunCode::Read(code, record, error)) {
        state.SkipWithError(("no recorded run: " + error).c_str());
        return;
    }
    if (longDrive) GhostRunner::SetFrameHookForTools(&KeepDriving);
    GhostRunner::Track track;
    for (auto _ : state) {
        if (!GhostRunner::Run(record, std::string(OVERTAKE_ASSETS_DIR) + "/scenes", track, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(track.seconds);
    }
    GhostRunner::SetFrameHookForTools({});
    state.counters["ms"] = track.seconds * 1000.0;
    state.counters["frames"] = static_cast<double>(track.poses.size());
    state.counters["us_per_frame"] = track.seconds * 1e6 / static_cast<double>(std::max<size_t>(1, track.poses.size()));
    state.counters["code_bytes"] = static_cast<double>(code.size());
    state.counters["replayed"] = track.finalDistance == record.distance ? 1 : 0;
}
BENCHMARK(BM_GhostResim)->Arg(0)->Arg(120)->Arg(600)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
