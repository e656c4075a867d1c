// The immediate-mode overlays: the reference layout scaled to the screen, the first scene's
// promotion block (one instance, drawn in the first scene only), the title screen's buttons
// and back key, and the rate button.

#include "engine/app/Application.h"
#include "engine/app/ModalPause.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/overlay/AdsControl.h"
#include "game/overlay/MainMenu.h"
#include "game/overlay/NewBehaviourScript.h"
#include "tests/game/startup/StartupFixture.h"

using namespace engine;

namespace {

class OverlayTest : public startuptest::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        Platform::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        world().GetSystem<UiSystem>()->readInput = false;
        world().GetSystem<UiSystem>()->paintHeadless = true;  // the tests read what the overlays drew
    }
    void TearDown() override {
        Platform::SetUrlOpenerForTests({});
        Screen::SetHeadlessSize(1280, 720);
        StartupTest::TearDown();
    }
    /// A finger taps a point given in screen pixels from the top-left, as the GUI counts them.
    void TapGui(float x, float y) {
        UiSystem& ui = *world().GetSystem<UiSystem>();
        const Vector2 at{x, static_cast<float>(Screen::height()) - y};
        ui.PointerDown(0, at);
        ui.PointerUp(0, at);
        Frames(1);
    }
    std::vector<std::string> opened;
};

constexpr const char* Link1 = "https://overtake.example/games/night-drift";
constexpr const char* Link2 = "https://overtake.example/games/city-parking";

TEST_F(OverlayTest, ThePromotionBlockScalesTheReferenceLayoutToTheScreen) {
    Launch(false);  // offline the first scene stays, and so does the block
    AdsControl* block = AdsControl::Instance();
    ASSERT_NE(block, nullptr);
    // The buttons: p1 at (375, 50, 317, 347) and p2 at (725, 51, 317, 347) of 2048 x 1536.
    struct Case {
        int width, height;
        Vector2 tap;  // screen pixels from the top-left
        std::vector<std::string> opens;
    } cases[] = {
        {1024, 768, {266, 112}, {Link1}},  // p1's centre at half size
        {1024, 768, {441, 112}, {Link2}},
        {1024, 768, {354, 112}, {}},       // the gap between them
        {1024, 768, {883, 224}, {}},       // where p2 sits 1:1
        {2048, 1536, {883, 224}, {Link2}},
        {2048, 1536, {533, 223}, {Link1}},
    };
    // The block gives way to the no-internet panel (it would draw over it): nothing to press.
    SceneObject& panel = world().Find("InternetCheck")->transform().Find("NoInternetPanel")->sceneObject();
    ASSERT_TRUE(panel.activeSelf());
    Screen::SetHeadlessSize(1024, 768);
    TapGui(266, 112);
    EXPECT_TRUE(opened.empty());
    panel.SetActive(false);
    // Nor through a full-screen overlay that holds the game (an app-open ad, a dialog).
    const int held = ModalPause::Current().Push("full-screen ad");
    TapGui(266, 112);
    EXPECT_TRUE(opened.empty());
    ModalPause::Current().Pop(held);
    for (const Case& c : cases) {
        Screen::SetHeadlessSize(c.width, c.height);
        opened.clear();
        TapGui(c.tap.x, c.tap.y);
        EXPECT_EQ(opened, c.opens) << c.width << "x" << c.height << " at " << c.tap.x << ", " << c.tap.y;
        const float half = c.width == 1024 ? 0.5f : 1.0f;
        EXPECT_EQ(block->currentScale(), (Vector3{half, half, 1}));
    }
}

TEST_F(OverlayTest, ThePromotionBlockStaysOneAndDrawsInTheFirstSceneOnly) {
    Launch(true);
    Frames(1);
    AdsControl* first = AdsControl::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store().GetInt("userrated", -1), 0);  // made at start when missing
    EXPECT_FALSE(first->userrated);

    Seconds(3.1f);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(AdsControl::Instance(), first);  // kept across the load
    TapGui(333, 112);                          // p1 at 1280 x 720
    EXPECT_TRUE(opened.empty());

    // The first scene again: its copy removes itself, the first one stays and draws again.
    LoadScene("Startup");
    Frames(1);
    EXPECT_EQ(world().FindObjectsOfType<AdsControl>().size(), 1u);
    EXPECT_EQ(AdsControl::Instance(), first);
    TapGui(333, 112);
    EXPECT_EQ(opened, (std::vector<std::string>{Link1}));
}

TEST_F(OverlayTest, TheTitleScreenPlaysTogglesSoundAndQuitsOnTheBackKey) {
    Screen::SetHeadlessSize(1024, 768);
    SceneObject* screen = world().CreateObject("TitleScreen");
    auto* source = screen->AddComponent<AudioSource>();
    source->clip = Assets::Find<AudioClip>("Music");
    auto* title = screen->AddComponent<MainMenu>();
    title->Buttonclicksound = Assets::Find<AudioClip>("ButtonClick");
    title->plybtnstyle.normal.background = Assets::Find<Sprite>("white");
    EXPECT_EQ(Time::targetFrameRate(), 60);

    // At half size the sound button (140, 1236, 192, 216) covers (70..166, 618..726).
    TapGui(118, 672);
    EXPECT_TRUE(title->sound);
    EXPECT_TRUE(source->isPlaying());
    TapGui(118, 672);
    EXPECT_FALSE(title->sound);
    EXPECT_FALSE(source->isPlaying());

    Application::ClearQuitRequest();
    world().GetSystem<InputSystem>()->InjectKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(world().GetSystem<UiSystem>()->lastFrameStats().guiVertices, 0);  // drew nothing
    world().GetSystem<InputSystem>()->InjectKey(KeyCode::Escape, false);
    Frames(1);
    Application::ClearQuitRequest();
    EXPECT_GT(world().GetSystem<UiSystem>()->lastFrameStats().guiVertices, 0);

    // Play, at (1327, 896, 452, 238): the scene at build index 1.
    TapGui(776, 507);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(OverlayTest, TheRateButtonOpensTheStorePage) {
    Screen::SetHeadlessSize(1024, 768);
    auto* rate = world().CreateObject("Rate")->AddComponent<NewBehaviourScript>();
    rate->rateURL = "https://overtake.example/store";
    TapGui(510, 441);  // (825, 809, 390, 145) at half size
    EXPECT_EQ(opened, (std::vector<std::string>{"https://overtake.example/store"}));
    EXPECT_EQ(rate->currentScale(), (Vector3{0.5f, 0.5f, 1}));
}

}  // namespace
