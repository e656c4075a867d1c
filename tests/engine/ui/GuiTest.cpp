// The immediate-mode GUI: the GUI matrix, button presses pass by pass, depth order, styles
// from scene data, and drawing headless.

#include "engine/data/Reflect.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/detail/GuiPass.h"
#include "tests/engine/ui/UiFixture.h"

#include <vector>

using namespace engine;

namespace {

/// A screen laid out for 2048 x 1536 and scaled to the screen, with one button.
class UiTestOverlay : public Component {
    OVERTAKE_COMPONENT(UiTestOverlay)
public:
    Rect button{1024, 768, 200, 100};
    std::vector<bool> passes;  ///< what the button returned in each pass
    void OnGUI() override {
        Vector3 scale{static_cast<float>(Screen::width()) / 2048.0f, static_cast<float>(Screen::height()) / 1536.0f, 1.0f};
        Matrix4x4 saved = GUI::matrix();
        GUI::SetMatrix(Matrix4x4::TRS({}, Quaternion::Identity(), scale));
        GUI::Box({0, 0, 2048, 200}, "Title");
        passes.push_back(GUI::Button(button, "Play"));
        GUI::SetMatrix(saved);
    }
    int presses() const {
        int n = 0;
        for (bool p : passes) n += p ? 1 : 0;
        return n;
    }
};
void UiTestOverlay::Reflect(TypeBuilder<UiTestOverlay>&) {}
OVERTAKE_REGISTER_COMPONENT(UiTestOverlay)

/// Draws two layers, the front one first, and reads the draw order last in the pass.
class UiTestLayers : public Component {
    OVERTAKE_COMPONENT(UiTestLayers)
public:
    std::vector<std::string> order;
    void OnGUI() override {
        GUI::SetDepth(-1);  // in front of depth 0
        GUI::Label({0, 0, 100, 20}, "front");
        GUI::SetDepth(0);
        GUI::Label({0, 0, 100, 20}, "back");
        GUI::Label({0, 0, 100, 20}, "back later");
        order.clear();
        for (const auto* c : UiSystem::Current()->guiPass()->DrawOrder()) order.push_back(c->text);
    }
};
void UiTestLayers::Reflect(TypeBuilder<UiTestLayers>&) {}
OVERTAKE_REGISTER_COMPONENT(UiTestLayers)

/// Draws one picture in each scale mode and keeps the commands made.
class UiTestPictures : public Component {
    OVERTAKE_COMPONENT(UiTestPictures)
public:
    std::vector<ui_detail::GuiCommand> made;
    void OnGUI() override {
        Sprite* tall = Assets::Find<Sprite>("ui/pedal_gas");  // 64 x 128
        GUI::DrawTexture({0, 0, 200, 200}, tall);
        GUI::DrawTexture({0, 0, 200, 200}, tall, ScaleMode::ScaleToFit);
        GUI::DrawTexture({0, 0, 200, 200}, tall, ScaleMode::ScaleAndCrop);
        GUI::DrawTexture({0, 0, 200, -100}, Assets::Find<Texture>("White"));  // grows up from y 0
        made.clear();
        for (const auto* c : UiSystem::Current()->guiPass()->DrawOrder()) made.push_back(*c);
    }
};
void UiTestPictures::Reflect(TypeBuilder<UiTestPictures>&) {}
OVERTAKE_REGISTER_COMPONENT(UiTestPictures)

/// A component with a GUI style setting.
class UiTestStyled : public Component {
    OVERTAKE_COMPONENT(UiTestStyled)
public:
    GUIStyle look;
};
void UiTestStyled::Reflect(TypeBuilder<UiTestStyled>& t) { t.Field("look", &UiTestStyled::look); }
OVERTAKE_REGISTER_COMPONENT(UiTestStyled)

class GuiTest : public test::UiTest {
protected:
    UiTestOverlay& MakeOverlay() {
        ui().readInput = false;
        return *t.world.CreateObject("Overlay")->AddComponent<UiTestOverlay>();
    }
    /// Screen pixels from the top-left (GUI coordinates) to pointer coordinates.
    static Vector2 FromTop(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }
};

TEST_F(GuiTest, TheMatrixScalesAReferenceLayoutToTheScreen) {
    Screen::SetHeadlessSize(1024, 768);
    UiTestOverlay& overlay = MakeOverlay();
    // The button at (1024, 768, 200, 100) of the 2048 x 1536 layout covers (512..612, 384..434).
    struct Case {
        Vector2 at;  // top-left screen coordinates
        bool hits;
    } cases[] = {
        {{562, 418}, true},   // inside
        {{513, 385}, true},   // just inside the top-left corner
        {{500, 418}, false},  // left of it
        {{1124, 818}, false}, // where the button would be unscaled
        {{611, 433}, true},   // just inside the bottom-right corner
        {{613, 418}, false},  // right of it
    };
    for (const Case& c : cases) {
        overlay.passes.clear();
        ui().PointerDown(0, FromTop(c.at.x, c.at.y));
        t.Frames(1);
        ui().PointerUp(0, FromTop(c.at.x, c.at.y));
        t.Frames(1);
        EXPECT_EQ(overlay.presses(), c.hits ? 1 : 0) << c.at.x << ", " << c.at.y;
    }

    // On a 2048 x 1536 screen the layout is drawn 1:1.
    Screen::SetHeadlessSize(2048, 1536);
    overlay.passes.clear();
    Tap(FromTop(1124, 818));
    t.Frames(1);
    EXPECT_EQ(overlay.presses(), 1);
}

TEST_F(GuiTest, AButtonIsTrueOnlyInThePassInWhichItIsPressed) {
    Screen::SetHeadlessSize(1024, 768);
    UiTestOverlay& overlay = MakeOverlay();
    Vector2 on = FromTop(562, 418), off = FromTop(100, 100);

    ui().PointerDown(0, on);
    t.Frames(2);  // held: not pressed yet
    ui().PointerUp(0, on);
    t.Frames(2);  // released over it: pressed in the next pass only
    EXPECT_EQ(overlay.passes, (std::vector<bool>{false, false, true, false}));

    overlay.passes.clear();
    Tap(on);  // down and up between two passes still counts, once
    t.Frames(2);
    EXPECT_EQ(overlay.passes, (std::vector<bool>{true, false}));

    // Pressed elsewhere and released over it, or pressed on it and released elsewhere: no press.
    overlay.passes.clear();
    ui().PointerDown(0, off);
    ui().PointerUp(0, on);
    t.Frames(1);
    ui().PointerDown(0, on);
    t.Frames(1);
    ui().PointerMove(0, off);
    ui().PointerUp(0, off);
    t.Frames(1);
    EXPECT_EQ(overlay.presses(), 0);
}

TEST_F(GuiTest, LowerDepthDrawsInFront) {
    auto* layers = t.world.CreateObject("Layers")->AddComponent<UiTestLayers>();
    t.Frames(1);
    EXPECT_EQ(layers->order, (std::vector<std::string>{"back", "back later", "front"}));
}

TEST_F(GuiTest, TexturesFillFitOrCropTheirRectangle) {
    auto* pictures = t.world.CreateObject("Pictures")->AddComponent<UiTestPictures>();
    t.Frames(1);
    ASSERT_EQ(pictures->made.size(), 4u);
    struct Case {
        Rect rect;
        Vector2 uv0, uv1;
    } expected[] = {
        {{0, 0, 200, 200}, {0, 0}, {1, 1}},        // stretched
        {{50, 0, 100, 200}, {0, 0}, {1, 1}},       // fitted: 1:2 inside the square
        {{0, 0, 200, 200}, {0, 0.25f}, {1, 0.75f}},  // cropped: the middle half of its height
        {{0, -100, 200, 100}, {0, 0}, {1, 1}},     // a negative height grows upwards
    };
    for (size_t i = 0; i < 4; ++i) {
        const auto& c = pictures->made[i];
        EXPECT_EQ(c.rect, expected[i].rect) << i;
        EXPECT_EQ(c.uv0, expected[i].uv0) << i;
        EXPECT_EQ(c.uv1, expected[i].uv1) << i;
    }
    EXPECT_TRUE(pictures->made[3].texture);
}

TEST_F(GuiTest, CallsOutsideAPassDoNothing) {
    t.Frames(1);
    EXPECT_FALSE(GUI::inPass());
    EXPECT_FALSE(GUI::Button({0, 0, 100, 100}, "x"));
    GUI::SetDepth(3);
    EXPECT_EQ(GUI::depth(), 0);
}

TEST_F(GuiTest, StylesComeFromSceneData) {
    LoadOrFail(R"({"objects": [{"name": "Menu", "components": [{"type": "UiTestStyled", "look": {
        "normal": {"background": "ui/round#2266cc", "textColor": "#ffcc00"},
        "fontSize": 40, "alignment": "MiddleCenter", "bold": true, "border": {"left": 8, "right": 8}}}]}]})");
    const GUIStyle& look = Get<UiTestStyled>("Menu")->look;
    ASSERT_TRUE(look.normal.background);
    EXPECT_EQ(look.normal.background->name(), "ui/round#2266cc");
    EXPECT_EQ(look.normal.textColor, Color(1.0f, 0.8f, 0.0f, 1.0f));
    EXPECT_EQ(look.fontSize, 40);
    EXPECT_EQ(look.alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(look.bold);
    EXPECT_EQ(look.border.left, 8);
    std::string error;
    EXPECT_FALSE(Load(R"({"objects": [{"name": "Menu", "components": [{"type": "UiTestStyled", "look": {
        "alignment": "Middle"}}]}]})", &error));
    EXPECT_NE(error.find("field UiTestStyled.look.alignment: unknown value \"Middle\""), std::string::npos) << error;
}

TEST_F(GuiTest, HeadlessPassesBuildTheirGeometryWhenAskedTo) {
    MakeOverlay();
    ui().paintHeadless = true;
    t.Frames(1);
    EXPECT_GT(ui().lastFrameStats().guiVertices, 0);  // the box, the button and their texts
}

}  // namespace
