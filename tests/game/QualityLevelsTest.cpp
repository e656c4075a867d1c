// Graphics quality is drawing only: the recorded highway weave run headless at the lowest and
// the highest level, and once with the level stepping down and up as the automatic level does
// on a device getting hot, ends with the same final scene.

#include "engine/app/Application.h"
#include "engine/data/SceneDump.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

/// The final scene of the run; levels[i] is set at frame 100 × i.
std::string FinalDump(const std::vector<int>& levels) {
    const auto dir = std::filesystem::temp_directory_path() / ("overtake-quality-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.headless = true;
    options.scene = "Town_Highway";
    options.seconds = 20.0f;
    options.qualityLevel = levels.front();
    options.dataDir = dir.string();
    options.inputScript = std::string(OVERTAKE_TEST_DATA_DIR) + "/world/weave.json";
    EXPECT_EQ(Application::Start(options), 0);
    long frame = 0;
    for (; Application::Frame(0.0f); ++frame)
        if (frame % 100 == 0 && static_cast<size_t>(frame / 100) < levels.size())
            QualitySettings::SetQualityLevel(levels[static_cast<size_t>(frame / 100)]);
    EXPECT_GE(frame, 999) << "20 s of 50 frames a second";
    std::string dump = SceneDump::World(*Application::CurrentWorld());
    Application::Finish();
    std::filesystem::remove_all(dir);
    QualitySettings::SetQualityLevel(3);
    return dump;
}

TEST(QualityLevelsTest, TheLevelNeverChangesTheSimulation) {
    const std::string lowest = FinalDump({0});
    EXPECT_EQ(FinalDump({5}), lowest);
    EXPECT_EQ(FinalDump({5, 3, 0, 3, 5}), lowest);
}

}  // namespace
}  // namespace engine
