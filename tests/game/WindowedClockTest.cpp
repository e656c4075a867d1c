// Windowed play steps the same fixed game frames as a headless run: a run fed uneven real frame
// times (±20 % jitter from a seeded generator) through Application::Frame, the loop the window
// and the browser use, ends with the same final scene as the headless run of the same input.

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/data/SceneDump.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

std::string FinalDump(uint64_t seed, bool realTimeLoop, uint64_t jitterSeed) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("overtake-windowed-clock-" + std::to_string(getpid()) + (realTimeLoop ? "-w" : "-h"));
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.headless = true;
    options.realTimeLoop = realTimeLoop;
    options.scene = "Town_Highway";
    options.seconds = 40.0f;
    options.seed = seed;
    options.dataDir = dir.string();
    options.inputScript = std::string(OVERTAKE_TEST_DATA_DIR) + "/world/weave.json";
    EXPECT_EQ(Application::Start(options), 0);
    RandomStream jitter(jitterSeed);
    const float frame = Application::CurrentWorld()->FixedFrameTime();
    while (Application::Frame(frame * jitter.Range(0.8f, 1.2f))) {
    }
    std::string dump = SceneDump::World(*Application::CurrentWorld());
    Application::Finish();
    std::filesystem::remove_all(dir);
    return dump;
}

TEST(WindowedClockTest, JitteredRealTimeEndsLikeTheHeadlessRun) {
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string headless = FinalDump(seed, false, 0);
        EXPECT_EQ(FinalDump(seed, true, seed * 77), headless);
    }
}

}  // namespace
}  // namespace engine
