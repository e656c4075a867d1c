// The UI sample drawn in a real window (Xvfb with Mesa's software GL in CI):
//   xvfb-run -a -s "-screen 0 1280x720x24" engine_tests --gtest_filter='UiScreenshot*'
// The canvases go through the GUI renderer of the window: colours of the background,
// buttons and bar, the sprites' shapes and the texts' pixels are read back.

#include "engine/data/Reflect.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/render/WindowedFixture.h"

#include <cstdlib>

using namespace engine;

namespace {

/// A dashboard drawn with the immediate-mode GUI, laid out for 2048 x 1536.
class UiTestDashboard : public Component {
    OVERTAKE_COMPONENT(UiTestDashboard)
public:
    void OnGUI() override {
        Matrix4x4 saved = GUI::matrix();
        GUI::SetMatrix(Matrix4x4::Scale({Screen::width() / 2048.0f, Screen::height() / 1536.0f, 1.0f}));
        GUI::Box({100, 100, 600, 300}, "Dashboard");
        GUIStyle yellow = GUIStyle::Button();
        yellow.normal.background = Assets::Find<Sprite>("ui/round");
        yellow.normal.textColor = Color::Black();
        yellow.fontSize = 60;
        GUI::SetBackgroundColor(Color::Yellow());
        GUI::Button({800, 100, 400, 200}, "Play", yellow);
        GUI::SetBackgroundColor(Color::White());
        GUI::DrawTexture({1300, 100, 300, 300}, Assets::Find<Sprite>("ui/circle#ff00ff"));
        GUI::SetMatrix(saved);
    }
};
void UiTestDashboard::Reflect(TypeBuilder<UiTestDashboard>&) {}
OVERTAKE_REGISTER_COMPONENT(UiTestDashboard)

class UiScreenshotTest : public test::WindowedTest {
protected:
    static bool Near(const uint8_t* px, int r, int g, int b, int tolerance = 6) {
        return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
    }
    /// Pixel of the image at a UI point (screen pixels, origin bottom-left).
    static const uint8_t* At(const test::Image& image, Vector2 p) {
        return image.At(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    }
    Rect ScreenRectOf(const std::string& path) {
        return world->Find(path)->GetComponent<RectTransform>()->screenRect();
    }
};

TEST_F(UiScreenshotTest, TheSampleCanvasIsDrawnByTheGuiRenderer) {
    EngineConfig config;
    config.screenshotFile = OutputFile("UiSample.png");
    config.screenshotFrame = 3;
    std::filesystem::remove(config.screenshotFile);
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(config));
    std::string error;
    ASSERT_TRUE(LoadScene(std::string(OVERTAKE_TEST_DATA_DIR) + "/ui/UiSample.json", &error)) << error;
    for (int frame = 0; frame < 10 && !Window::QuitRequested(); ++frame) world->Step(1.0f / 60.0f);
    test::Image image;
    ASSERT_TRUE(ReadPng(config.screenshotFile, image)) << config.screenshotFile;
    ASSERT_EQ(image.width, Screen::width());

    // The background fills the screen.
    EXPECT_TRUE(Near(At(image, {5, 300}), 0x1b, 0x28, 0x38));
    EXPECT_TRUE(Near(At(image, {static_cast<float>(image.width) - 5, 300}), 0x1b, 0x28, 0x38));
    // The buttons in their colours, beside their labels.
    Rect full = ScreenRectOf("Canvas/FullButton");
    EXPECT_TRUE(Near(At(image, {full.x + 12, full.Center().y}), 0x2e, 0x7d, 0xd7));
    Rect low = ScreenRectOf("Canvas/LowButton");
    EXPECT_TRUE(Near(At(image, {low.x + 12, low.Center().y}), 0xd9, 0x53, 0x4f));
    // Rounded corners: the sliced sprite leaves the very corner of a button transparent.
    EXPECT_TRUE(Near(At(image, {full.x + 1, full.y + 1}), 0x1b, 0x28, 0x38, 12));
    // The bar's fill covers 60 % of it; its right part shows the bar's own dark colour.
    Rect bar = ScreenRectOf("Canvas/EnergyBar");
    EXPECT_TRUE(Near(At(image, {bar.x + bar.width * 0.3f, bar.Center().y}), 0x33, 0xcc, 0x55));
    EXPECT_TRUE(Near(At(image, {bar.x + bar.width * 0.8f, bar.Center().y}), 0x0b, 0x11, 0x18));
    // Texts: white pixels in the title and in a button label, none far from them.
    auto whiteIn = [&](const Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); x += 2)
                if (const uint8_t* px = At(image, {static_cast<float>(x), static_cast<float>(y)}); px[0] > 200 && px[1] > 200 && px[2] > 200)
                    ++n;
        return n;
    };
    EXPECT_GT(whiteIn(ScreenRectOf("Canvas/Title")), 200);
    EXPECT_GT(whiteIn(full), 40);
    EXPECT_EQ(whiteIn({bar.x, bar.y - 60, bar.width, 40}), 0);
}

TEST_F(UiScreenshotTest, TheImmediateModeGuiDrawsOverTheCanvases) {
    EngineConfig config;
    config.screenshotFile = OutputFile("UiGui.png");
    config.screenshotFrame = 3;
    std::filesystem::remove(config.screenshotFile);
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(config));
    std::string error;
    ASSERT_TRUE(LoadScene(std::string(OVERTAKE_TEST_DATA_DIR) + "/ui/UiSample.json", &error)) << error;
    world->CreateObject("Dashboard")->AddComponent<UiTestDashboard>();
    for (int frame = 0; frame < 10 && !Window::QuitRequested(); ++frame) world->Step(1.0f / 60.0f);
    test::Image image;
    ASSERT_TRUE(ReadPng(config.screenshotFile, image)) << config.screenshotFile;
    float kx = image.width / 2048.0f, ky = image.height / 1536.0f;
    auto gui = [&](float x, float y) { return image.At(static_cast<int>(x * kx), static_cast<int>(y * ky)); };
    EXPECT_TRUE(Near(gui(1000, 130), 255, 235, 4));      // the yellow button, above its label
    EXPECT_TRUE(Near(gui(1450, 250), 255, 0, 255));      // the centre of the magenta disc
    EXPECT_TRUE(Near(gui(1310, 110), 0x1b, 0x28, 0x38)); // its corner: the canvas shows through
    const uint8_t* box = gui(400, 350);                  // the box: dark and translucent over the canvas
    EXPECT_LT(box[0], 0x1b);
    EXPECT_LT(box[2], 0x38);
}

}  // namespace
