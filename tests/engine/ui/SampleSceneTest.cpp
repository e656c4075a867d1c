// The UI sample scene (tests/data/ui/UiSample.json), headless: it loads, lays out for the
// screen, answers taps and builds its geometry. UiScreenshotTest draws it in a window.

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class SampleSceneTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        ASSERT_TRUE(t.scenes->LoadSceneFile(std::string(OVERTAKE_TEST_DATA_DIR) + "/ui/UiSample.json", "UiSample", &error))
            << error;
        ui().readInput = false;
    }
    void TapOn(const std::string& path) {
        Rect r = Get<RectTransform>(path)->screenRect();
        Tap(r.Center());
    }
};

TEST_F(SampleSceneTest, ButtonsSetTheBarAndTheStatus) {
    EXPECT_NEAR(Get<Canvas>("Canvas")->scaleFactor(), 2.0f / 3.0f, 1e-5f);
    auto* bar = Get<Slider>("Canvas/EnergyBar");
    auto* status = Get<Text>("Canvas/Status");
    EXPECT_NEAR(bar->value(), 0.6f, 1e-6f);

    TapOn("Canvas/FullButton");
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(status->text, "Energy full");
    TapOn("Canvas/LowButton");
    EXPECT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(status->text, "Energy low");
    // The fill spans the bar's share, inside the bar's 8-unit margins.
    Rect barRect = Get<RectTransform>("Canvas/EnergyBar")->screenRect();
    Rect fill = Get<RectTransform>("Canvas/EnergyBar/Fill")->screenRect();
    EXPECT_NEAR(fill.width, barRect.width * 0.25f - 16.0f * 2.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(fill.x, barRect.x + 8.0f * 2.0f / 3.0f, 1e-3f);
}

TEST_F(SampleSceneTest, HeadlessItPaintsNothingUnlessAskedAndThenBuildsItsGeometry) {
    t.Frames(2);
    EXPECT_EQ(ui().lastFrameStats().canvasVertices, 0);  // nothing would show it
    ui().paintHeadless = true;
    t.Frames(1);
    // Background, bar, fill, two buttons, two icons and five texts: hundreds of vertices.
    EXPECT_GT(ui().lastFrameStats().canvasVertices, 200);
    EXPECT_EQ(ui().lastFrameStats().guiVertices, 0);
}

TEST_F(SampleSceneTest, OnATallerScreenTheLayoutFollows) {
    Screen::SetHeadlessSize(1024, 768);
    t.Frames(1);
    Rect title = Get<RectTransform>("Canvas/Title")->screenRect();
    float s = Get<Canvas>("Canvas")->scaleFactor();
    EXPECT_NEAR(s, std::sqrt((1024.0f / 1920.0f) * (768.0f / 1080.0f)), 1e-5f);  // matched halfway
    EXPECT_NEAR(title.YMax(), 768.0f - 60.0f * s, 1e-3f);                        // 60 units below the top
    EXPECT_NEAR(title.Center().x, 512.0f, 1e-3f);
}

}  // namespace
