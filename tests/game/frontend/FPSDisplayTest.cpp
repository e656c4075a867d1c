// The options' frame-rate meter shows the figure of the application's frame statistics.

#include "engine/app/FrameStats.h"
#include "engine/ui/Text.h"
#include "game/frontend/FPSDisplay.h"
#include "tests/game/frontend/FrontEndFixture.h"

using namespace engine;

namespace frontendtest {
namespace {

class FPSDisplayTest : public FrontEndTest {
protected:
    void TearDown() override {
        FrameStats::Main() = FrameStats();
        FrontEndTest::TearDown();
    }
};

// Frames of 1/32 s real time (the game itself steps at its fixed clock): the meter reads the
// measured frames once its half-second interval is over, and a slow stretch shows in the next
// interval's figure, not averaged with the first.
TEST_F(FPSDisplayTest, ShowsTheFramesPerSecondTheFrameStatisticsMeasured) {
    FrameStats::Main() = FrameStats();
    SceneObject* meter = world().CreateObject("FPS");
    Text* text = meter->AddComponent<Text>();
    text->SetText("");
    meter->AddComponent<FPSDisplay>();
    auto frame = [&](double seconds) {  // the frame measured, then the next frame's update
        FrameStats::Main().Frame(seconds, 0.001);
        Frames(1);
    };
    for (int i = 0; i < 16; ++i) frame(1.0 / 32);
    EXPECT_EQ(text->text, "");  // the interval began with the first update: not over yet
    frame(1.0 / 32);
    EXPECT_EQ(text->text, "32.00 FPS");
    for (int i = 0; i < 4; ++i) frame(0.125);
    EXPECT_EQ(text->text, "8.00 FPS");
}

}  // namespace
}  // namespace frontendtest
