// The graphics options change what the player sees: the main menu's showroom drawn in a real
// window at the LOW and HIGH quality levels (0 and 5) differs over a large part of the room
// (one light against all the coloured lights, no shadows, no antialiasing). Skips without a
// display (run under xvfb-run).

#include "engine/app/SettingsStore.h"
#include "engine/data/Resources.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/WindowedFixture.h"

#include <cstdlib>

using namespace engine;

namespace frontendtest {
namespace {

class QualityPictureTest : public test::WindowedTest {};

TEST_F(QualityPictureTest, LowAndHighQualityDrawTheShowroomVisiblyDifferently) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    std::string dataDir = OutputFile("store");
    ASSERT_TRUE(SettingsStore::Main().Open(dataDir));
    Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
    SceneManager& scenes = *world->GetSystem<SceneManager>();
    ASSERT_TRUE(scenes.LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
    std::string error;
    ASSERT_TRUE(scenes.LoadSceneNow("MainMenu", &error)) << error;
    for (int i = 0; i < 30; ++i) world->Step(0.02f);

    test::Image pictures[2];
    const int levels[2] = {0, 5};
    for (int i = 0; i < 2; ++i) {
        QualitySettings::SetQualityLevel(levels[i]);
        world->Step(0.02f);  // the showroom's colours move 1/150 of the way per frame: negligible
        std::string file = OutputFile("MainMenu-q" + std::to_string(levels[i]) + ".png");
        ASSERT_TRUE(Screenshot::Capture(file));
        ASSERT_TRUE(ReadPng(file, pictures[i]));
    }
    // The room beside the menu buttons (right of the button column).
    const test::Image& low = pictures[0];
    const test::Image& high = pictures[1];
    int changed = 0, total = 0;
    long long lowSum = 0, highSum = 0;
    for (int y = 0; y < low.height; ++y)
        for (int x = low.width * 2 / 5; x < low.width; ++x) {
            const uint8_t* a = low.At(x, y);
            const uint8_t* b = high.At(x, y);
            int diff = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
            changed += diff > 24 ? 1 : 0;
            lowSum += a[0] + a[1] + a[2];
            highSum += b[0] + b[1] + b[2];
            ++total;
        }
    EXPECT_GT(changed, total / 5) << "at least a fifth of the room looks different";
    EXPECT_GT(highSum, lowSum) << "all the showroom's lights light the room at the high level";
    SettingsStore::Main().Close();
}

}  // namespace
}  // namespace frontendtest
