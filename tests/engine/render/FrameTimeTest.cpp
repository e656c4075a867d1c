// Frame time of the 100-object sample scene in a real window, printed (not asserted: timing
// depends on the machine). Under Mesa's software GL:
//   xvfb-run -a -s "-screen 0 1280x720x24" engine_tests --gtest_also_run_disabled_tests
//       --gtest_filter='RenderFrameTime*'
// Skips without a display.

#include "engine/render/Screenshot.h"
#include "tests/engine/render/WindowedFixture.h"

#include <chrono>
#include <cstdio>

using namespace engine;

namespace {

class RenderFrameTime : public test::WindowedTest {};

// Disabled by default (it takes a few seconds); run with --gtest_also_run_disabled_tests.
TEST_F(RenderFrameTime, DISABLED_SampleSceneOfHundredObjects) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    keepOutput = true;
    Window::SetVSync(false);  // measure the work, not the display's refresh
    std::string error;
    ASSERT_TRUE(LoadScene(std::string(OVERTAKE_ASSETS_DIR) + "/scenes/RenderSample.json", &error)) << error;
    ASSERT_EQ(world->GetSystem<RenderSystem>()->renderers().size(), 100u);

    for (int level : {0, 3, 5}) {
        QualitySettings::SetQualityLevel(level);
        for (int i = 0; i < 30; ++i) world->Step(1.0f / 60.0f);  // warm up (uploads, shaders)
        using Clock = std::chrono::steady_clock;
        const int frames = 300;
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
        std::printf("[ frame time ] quality %d (%s), %dx%d: %.2f ms mean over %d frames (%.0f fps)\n", level,
                    QualitySettings::Current().name.c_str(), Screen::width(), Screen::height(), ms, frames, 1000.0 / ms);
        RecordProperty("meanFrameMsQuality" + std::to_string(level), std::to_string(ms));
        std::string shot = OutputFile("RenderSample-q" + std::to_string(level) + ".png");
        if (Screenshot::Capture(shot)) std::printf("[ frame time ] screenshot %s\n", shot.c_str());
    }
}

}  // namespace
