// Screenshots under a real window (Xvfb with Mesa's software GL in CI):
//   xvfb-run -a -s "-screen 0 1280x720x24" engine_tests --gtest_filter='*Screenshot*'
// Without a display the tests skip.

#include "engine/data/Reflect.h"
#include "engine/platform/GuiBackend.h"
#include "engine/platform/GuiContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/WindowedFixture.h"

#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

/// Draws a green block in the top-left corner of the GUI frame the UI layer opened; without a
/// UI layer it opens and ends the frame itself the way the UI layer does (context, backend
/// frame, NewFrame ... Render).
class GuiBlock : public Component {
    OVERTAKE_COMPONENT(GuiBlock)
public:
    void OnGUI() override {
        EnsureGuiContext();
        bool own = !ImGui::GetCurrentContext()->WithinFrameScope;
        if (own) {
            if (GuiBackendAvailable()) GuiBackendNewFrame();
            ImGui::NewFrame();
        }
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), IM_COL32(0, 255, 0, 255));
        if (own) ImGui::Render();
    }
};
void GuiBlock::Reflect(TypeBuilder<GuiBlock>&) {}
OVERTAKE_REGISTER_COMPONENT(GuiBlock)

class ScreenshotTest : public test::WindowedTest {
protected:
    static bool Near(const uint8_t* px, float r, float g, float b, int tolerance = 3) {
        auto close = [tolerance](uint8_t v, float want) { return std::abs(static_cast<int>(v) - static_cast<int>(want * 255.0f + 0.5f)) <= tolerance; };
        return close(px[0], r) && close(px[1], g) && close(px[2], b);
    }
};

TEST_F(ScreenshotTest, LitBoxSceneShowsSkyBoxAndGround) {
    EngineConfig config;
    config.screenshotFile = OutputFile("LitBox.png");
    config.screenshotFrame = 3;
    std::filesystem::remove(config.screenshotFile);
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(config));
    QualitySettings::SetQualityLevel(0);  // flat shading: the colours below as the scene gives them
    std::string error;
    ASSERT_TRUE(LoadScene(std::string(OVERTAKE_TEST_DATA_DIR) + "/render/LitBox.json", &error)) << error;
    // The scene's text and button are drawn by the UI layer's GUI pass of these same frames.
    int frames = 0;
    while (!Window::QuitRequested() && frames < 10) {
        world->Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // the screenshot frame asks to quit
    test::Image image;
    ASSERT_TRUE(ReadPng(config.screenshotFile, image)) << config.screenshotFile;
    ASSERT_EQ(image.width, Screen::width());
    ASSERT_EQ(image.height, Screen::height());

    // Sky colour (0.2, 0.4, 0.8) across the top rows.
    for (int x = 0; x < image.width; x += 64)
        for (int y = 0; y < 20; y += 5) ASSERT_TRUE(Near(image.At(x, y), 0.2f, 0.4f, 0.8f)) << x << "," << y;

    // The red box around the centre: red well above green and blue, lit (not black).
    int red = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx <= 20; dx += 4) {
            const uint8_t* px = image.At(image.width / 2 + dx, image.height / 2 + dy);
            if (px[0] > 60 && px[0] > 2 * px[1] && px[0] > 2 * px[2]) ++red;
        }
    EXPECT_EQ(red, 121);

    // The grey ground at the bottom centre: neutral, neither sky nor box.
    const uint8_t* ground = image.At(image.width / 2, image.height - 10);
    EXPECT_LT(std::abs(ground[0] - ground[1]), 6);
    EXPECT_LT(std::abs(ground[1] - ground[2]), 6);
    EXPECT_GT(ground[0], 40);
    EXPECT_FALSE(Near(ground, 0.2f, 0.4f, 0.8f, 20));

    // The yellow button at 20..220 x 20..120 px from the bottom-left, with its black label
    // drawn over its middle.
    auto buttonPixel = [&](int x, int yFromBottom) { return image.At(x, image.height - 1 - yFromBottom); };
    EXPECT_TRUE(Near(buttonPixel(30, 30), 1.0f, 0xdd / 255.0f, 0.0f));
    EXPECT_TRUE(Near(buttonPixel(210, 110), 1.0f, 0xdd / 255.0f, 0.0f));
    int dark = 0;
    for (int y = 50; y <= 90; y += 2)
        for (int x = 90; x <= 150; x += 2) {
            const uint8_t* px = buttonPixel(x, y);
            if (px[0] < 80 && px[1] < 80 && px[2] < 80) ++dark;
        }
    EXPECT_GT(dark, 20) << "the label's text";
    EXPECT_FALSE(Near(buttonPixel(240, 70), 1.0f, 0xdd / 255.0f, 0.0f, 40)) << "nothing yellow beside the button";
}

TEST_F(ScreenshotTest, CaptureWritesTheCurrentFrameAndFailsHeadless) {
    {
        // Headless: nothing to read.
        World headless;
        headless.MakeCurrent();
        EngineSystems::Install(headless, EngineConfig{});
        LogCapture log;
        EXPECT_FALSE(Screenshot::Capture(OutputFile("headless.png")));
        EXPECT_TRUE(log.Contains("Screenshot: no window is open"));
    }
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    QualitySettings::SetQualityLevel(0);  // flat sky
    std::string error;
    ASSERT_TRUE(LoadScene(std::string(OVERTAKE_TEST_DATA_DIR) + "/render/LitBox.json", &error)) << error;
    RenderSettings::Current().skyColor = {1.0f, 0.5f, 0.0f, 1.0f};
    world->Step(1.0f / 60.0f);
    std::string file = OutputFile("Capture.png");
    ASSERT_TRUE(Screenshot::Capture(file));
    test::Image image;
    ASSERT_TRUE(ReadPng(file, image));
    EXPECT_TRUE(Near(image.At(5, 5), 1.0f, 0.5f, 0.0f));
    EXPECT_FALSE(Window::QuitRequested());  // only the configured screenshot stops the app
}

TEST_F(ScreenshotTest, GuiDrawDataIsDrawnOverTheScene) {
    EngineConfig config;
    config.screenshotFile = OutputFile("Gui.png");
    config.screenshotFrame = 2;
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(config));
    QualitySettings::SetQualityLevel(0);  // flat sky
    std::string error;
    ASSERT_TRUE(LoadScene(std::string(OVERTAKE_TEST_DATA_DIR) + "/render/LitBox.json", &error)) << error;
    world->CreateObject("GUI")->AddComponent<GuiBlock>();
    for (int i = 0; i < 2; ++i) world->Step(1.0f / 60.0f);
    test::Image image;
    ASSERT_TRUE(ReadPng(config.screenshotFile, image));
    EXPECT_TRUE(Near(image.At(10, 10), 0.0f, 1.0f, 0.0f));    // the GUI block, over the sky
    EXPECT_TRUE(Near(image.At(190, 90), 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near(image.At(210, 10), 0.2f, 0.4f, 0.8f));   // beside it: sky
}

}  // namespace

// Objects sharing a mesh are drawn together, one record each: every box shows at its own place
// in its own colour, a mirrored one (negative scale) included, after another mesh drew first.
TEST_F(ScreenshotTest, ObjectsDrawnTogetherKeepTheirOwnPlaceAndColour) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    QualitySettings::SetQualityLevel(0);  // flat shading: each colour as given
    RenderSettings& s = RenderSettings::Current();
    s.skyColor = Color::Black();
    s.ambientColor = Color::White();  // no lights: each pixel is its object's colour
    s.ambientIntensity = 1.0f;
    s.fog = false;
    SceneObject* eye = world->CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>();
    auto place = [&](const char* mesh, Vector3 at, Vector3 scale, Color color) {
        SceneObject* o = world->CreateObject(mesh);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Assets::Find<Mesh>(mesh);
        r->color = color;
        return o;
    };
    place("Sphere", {0, 2.5f, -3}, Vector3::One(), {1, 1, 0, 1});  // nearest: its draw comes first
    const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(place("Box", {-4.0f + 2.0f * static_cast<float>(i), 0, 0}, {i == 3 ? -1.0f : 1.0f, 1, 1}, colors[i]));
    world->Step(1.0f / 60.0f);
    std::string file = OutputFile("Instances.png");
    ASSERT_TRUE(Screenshot::Capture(file));
    test::Image image;
    ASSERT_TRUE(ReadPng(file, image));
    for (int i = 0; i < 5; ++i) {
        Vector3 vp = camera->WorldToViewportPoint(boxes[static_cast<size_t>(i)]->transform().position());
        int x = static_cast<int>(vp.x * static_cast<float>(image.width)), y = static_cast<int>((1.0f - vp.y) * static_cast<float>(image.height));
        EXPECT_TRUE(Near(image.At(x, y), colors[i].r, colors[i].g, colors[i].b)) << "box " << i;
        EXPECT_TRUE(Near(image.At(x, y - 45), 0, 0, 0)) << "above box " << i;
    }
}

// A wall facing the sun with a lamp in front of it: both lights add up on the lamp's side
// (0.25 from the sun, 0.3 from the lamp at 1.9 m of its 4 m range) and the sun alone lights
// the wall beyond the lamp's reach.
TEST_F(ScreenshotTest, SunAndLampLightTheSameWallTogether) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    QualitySettings::SetQualityLevel(0);  // flat shading (one local light, the lamp, is lit)
    RenderSettings& s = RenderSettings::Current();
    s.skyColor = Color::Black();
    s.ambientIntensity = 0.0f;
    s.fog = false;
    world->CreateObject("Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, -6});
    Light* sun = world->CreateObject("Sun")->AddComponent<Light>();  // shining along +z
    sun->lightType = LightType::Directional;
    sun->intensity = 0.25f;
    sun->shadows = false;
    Light* lamp = world->CreateObject("Lamp")->AddComponent<Light>();
    lamp->lightType = LightType::Point;
    lamp->transform().SetPosition({0, 0, -2});
    lamp->range = 4.0f;
    lamp->intensity = 0.5f;
    SceneObject* wall = world->CreateObject("Wall");
    wall->transform().SetLocalScale({8, 8, 0.2f});
    wall->AddComponent<MeshRenderer>()->mesh = Assets::Find<Mesh>("Box");
    world->Step(1.0f / 60.0f);
    std::string file = OutputFile("SunAndLamp.png");
    ASSERT_TRUE(Screenshot::Capture(file));
    test::Image image;
    ASSERT_TRUE(ReadPng(file, image));
    EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), 0.55f, 0.55f, 0.55f)) << "sun and lamp";
    EXPECT_TRUE(Near(image.At(image.width / 2 + 360, image.height / 2), 0.25f, 0.25f, 0.25f)) << "sun alone";
}

// The fog each mode draws is the share RenderSettings::FogFactor gives at that distance: a black
// wall 20 m away, white fog, no lights.
TEST_F(ScreenshotTest, EachFogModeDrawsTheShareItsFormulaGives) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    RenderSettings& s = RenderSettings::Current();
    s.ambientIntensity = 0.0f;
    s.fogColor = Color::White();
    s.fogStartDistance = 5.0f;
    s.fogEndDistance = 45.0f;
    s.fogDensity = 0.03f;
    world->CreateObject("Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, -20});
    SceneObject* wall = world->CreateObject("Wall");
    wall->transform().SetLocalScale({40, 40, 0.2f});
    wall->AddComponent<MeshRenderer>()->mesh = Assets::Find<Mesh>("Box");
    struct Case {
        bool fog;
        FogMode mode;
    } cases[] = {{false, FogMode::Linear}, {true, FogMode::Linear}, {true, FogMode::Exponential}, {true, FogMode::ExponentialSquared}};
    for (const Case& c : cases) {
        s.fog = c.fog;
        s.fogMode = c.mode;
        world->Step(1.0f / 60.0f);
        std::string file = OutputFile("Fog.png");
        ASSERT_TRUE(Screenshot::Capture(file));
        test::Image image;
        ASSERT_TRUE(ReadPng(file, image));
        const float share = s.FogFactor(19.9f);  // to the wall's front face
        EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), share, share, share)) << static_cast<int>(c.mode) << " " << c.fog;
    }
}

// Under a sun straight above, a box (closed: only its faces towards the sun go into the shadow
// map) and a quad turned away from the sun (open: both sides cast) both darken the ground below.
// Level 3 shades fully: each light's sRGB colour x intensity goes into linear light, where the
// lights add up, and the sum comes back to sRGB (a matte surface: no highlight). In the shadow
// the ambient light alone is left, which gives the flat-shaded brightness.
TEST_F(ScreenshotTest, ClosedAndOpenMeshesBothCastShadows) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    RenderSettings& s = RenderSettings::Current();
    s.ambientColor = Color::White();
    s.ambientIntensity = 0.3f;
    s.fog = false;
    SceneObject* eye = world->CreateObject("Camera");
    eye->transform().SetPosition({0, 1, -6});
    Camera* camera = eye->AddComponent<Camera>();
    Light* sun = world->CreateObject("Sun")->AddComponent<Light>();
    sun->transform().SetEulerAngles({90, 0, 0});  // shining straight down
    sun->lightType = LightType::Directional;
    sun->intensity = 0.8f;
    sun->shadows = true;
    auto place = [&](const char* mesh, Vector3 at, Vector3 euler, Vector3 scale, Color color) {
        SceneObject* o = world->CreateObject(mesh);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Assets::Find<Mesh>(mesh);
        r->color = color;
    };
    place("Plane", {}, {}, {3, 1, 3}, {0.5f, 0.5f, 0.5f, 1});
    place("Box", {-2, 2, 0}, {}, {1.5f, 1, 1.5f}, Color::White());
    place("Quad", {2, 2, 0}, {-90, 0, 0}, {1.5f, 1.5f, 1}, Color::White());  // its face looks down
    ASSERT_FALSE(Assets::Find<Mesh>("Quad")->closed);
    world->Step(1.0f / 60.0f);
    std::string file = OutputFile("Shadows.png");
    ASSERT_TRUE(Screenshot::Capture(file));
    test::Image image;
    ASSERT_TRUE(ReadPng(file, image));
    auto ground = [&](float x) {
        Vector3 vp = camera->WorldToViewportPoint({x, 0, 0});
        return image.At(static_cast<int>(vp.x * static_cast<float>(image.width)), static_cast<int>((1.0f - vp.y) * static_cast<float>(image.height)))[1];
    };
    const uint8_t* sky = image.At(0, 0);
    EXPECT_GT(sky[2], sky[0] + 40) << "the sky above";
    const int lit = ground(0.0f);
    auto linear = [](float c) { return c * c; };  // sRGB as gamma 2
    auto shaded = [&](float light) { return 255.0f * Mathf::Sqrt(linear(0.5f) * light); };
    EXPECT_NEAR(lit, shaded(linear(0.3f) + linear(0.8f)), 4.0f) << "ambient and sun";
    EXPECT_NEAR(ground(-2.0f), 0.5f * 0.3f * 255.0f, 4.0f) << "under the box: the ambient light alone";
    EXPECT_NEAR(ground(2.0f), 0.5f * 0.3f * 255.0f, 4.0f) << "under the quad";
}
