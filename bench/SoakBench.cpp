// Soak: hours of highway play in one process, as a player would play them: drive (the
// lane-weaving drive of tests/data/world/weave.json, replayed from the start of every run),
// the run ends (energy, crash), the results show for 3 seconds, restart (the results
// screen's restart: the scene loads again), and so on for 24 simulated hours (4.32 million
// frames of 1/50 s; OVERTAKE_SOAK_HOURS sets another span). Reported:
//   runs              runs played to their end
//   rss_start_MB      resident memory after the first run (everything loaded once)
//   rss_end_MB        resident memory at the end
//   rss_max_MB        the largest sample (one each simulated minute)
//   rss_growth_MB     end minus start: flat memory keeps it near 0
//   nan_transforms    transforms with a non-finite position or rotation (checked each
//                     simulated second over every object): expected 0
//   wall_s            wall time of the whole soak
// Run: build/release/bench/SoakBench --benchmark_counters_tabular=true

#include "engine/app/SettingsStore.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 50.0f;
constexpr int kFramesPerSecond = 50;
constexpr int kResultsFrames = 3 * kFramesPerSecond;  // the player looks at the results for 3 s

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

int NonFiniteTransforms(const Transform& t) {
    int bad = Finite(t.position()) && Finite(t.rotation()) ? 0 : 1;
    for (const Transform* child : t.children()) bad += NonFiniteTransforms(*child);
    return bad;
}

double SoakHours() {
    const char* hours = std::getenv("OVERTAKE_SOAK_HOURS");
    return hours && *hours ? std::atof(hours) : 24.0;
}

void BM_Soak(benchmark::State& state) {
    const auto wallStart = std::chrono::steady_clock::now();
    const long long totalFrames = static_cast<long long>(SoakHours() * 3600.0 * kFramesPerSecond);
    const std::string dir = (std::filesystem::temp_directory_path() / ("overtake-soak-" + std::to_string(::getpid()))).string();
    std::string text, error;
    {
        std::ifstream f(std::string(OVERTAKE_ASSETS_DIR) + "/../tests/data/world/weave.json");
        text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    InputScript weave;
    if (!weave.Parse(text, "weave.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double rssStart = 0.0, rssMax = 0.0;
    long long runs = 0, nan = 0;
    for (auto _ : state) {
        SettingsStore::Main().Open(dir);
        World world;
        world.MakeCurrent();
        Random::InitState(1);
        EngineSystems::Install(world, EngineConfig{});
        SceneManager& scenes = *world.GetSystem<SceneManager>();
        InputState& input = world.GetSystem<InputSystem>()->state();
        scenes.LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes");
        if (!scenes.LoadSceneNow("Town_Highway", &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        InputScript drive = weave;
        long long runFrame = 0;  // frames since the run's scene loaded
        int frozenFrames = 0;
        for (long long frame = 0; frame < totalFrames; ++frame) {
            drive.PushDue(static_cast<double>(runFrame++) * kFrame, input);
            world.Step(kFrame);
            if (frame % kFramesPerSecond == 0)
                for (SceneObject* root : world.RootObjects()) nan += NonFiniteTransforms(root->transform());
            if (frame % (60 * kFramesPerSecond) == 0 && runs > 0) {
                const double rss = ResidentMegabytes();
                if (rssStart == 0.0) rssStart = rss;
                rssMax = std::max(rssMax, rss);
            }
            // The end of a run freezes the game (time scale 0); after the results, restart.
            if (Time::timeScale() > 0.0f) continue;
            if (++frozenFrames < kResultsFrames) continue;
            frozenFrames = 0;
            ++runs;
            input.Push(InputEvent::Release());
            if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) hud->RestartScene();
            world.Step(kFrame);  // the scene loads at the end of this frame
            drive = weave;
            runFrame = 0;
        }
        SettingsStore::Main().Close();
    }
    const double rssEnd = ResidentMegabytes();
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["rss_start_MB"] = rssStart;
    state.counters["rss_end_MB"] = rssEnd;
    state.counters["rss_max_MB"] = std::max(rssMax, rssEnd);
    state.counters["rss_growth_MB"] = rssEnd - rssStart;
    state.counters["nan_transforms"] = static_cast<double>(nan);
    state.counters["wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Soak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
