// The scene loader of the main menu: the 4.13 s minimum display time, the log line, and a
// scene the build does not have.

#include "game/frontend/AsyncOperationProgressExample.h"
#include "game/frontend/MenuHandlerMainMenu.h"
#include "tests/game/frontend/FrontEndFixture.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;

namespace frontendtest {
namespace {

class SceneLoaderTest : public FrontEndTest {
protected:
    void LoadLoaderMenu() {
        ASSERT_TRUE(game->scenes().LoadBuildList(std::string(OVERTAKE_TEST_DATA_DIR) + "/frontend/scenes"));
        LoadScene("LoaderMenu");
    }
    /// Game seconds from now until the active scene is `name` (frames of 0.02 s), or -1.
    float SecondsUntilScene(const std::string& name, float limit = 10.0f) {
        double start = Time::timeAsDouble();
        while (SceneManager::GetActiveScene().name != name) {
            if (Time::timeAsDouble() - start > limit) return -1.0f;
            Frames(1);
        }
        return static_cast<float>(Time::timeAsDouble() - start);
    }
};

TEST_F(SceneLoaderTest, TheSwitchWaitsFor413SecondsAfterThePanelAppeared) {
    struct Case {
        const char* name;
        float pressAt;   // seconds after the panel was enabled
        float switchIn;  // seconds from the press to the switch
        float tolerance;
    } cases[] = {
        {"pressed after 1 s: the rest of the 4.13 s", 1.0f, 3.13f, 0.03f},
        {"pressed after 10 s: as soon as the load holds at 0.9", 10.0f, 0.04f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        LoadLoaderMenu();
        Frames(1);  // first enabled: 4.13 s from here
        Seconds(c.pressAt - 0.02f);
        LogCapture log;
        MenuHandlerMainMenu::Instance()->SelectScene("Target");
        MenuHandlerMainMenu::Instance()->StartScene();
        float took = SecondsUntilScene("Target");
        EXPECT_NEAR(took, c.switchIn, c.tolerance);
        EXPECT_TRUE(log.Contains("Pro :0")) << "the progress goes to the log";
        EXPECT_EQ(log.Count(LogLevel::Info, "Target"), 2) << "the chosen name, then the scene start";
    }
}

TEST_F(SceneLoaderTest, ASceneTheBuildDoesNotHaveFailsClearlyAndTheMenuStays) {
    LoadScene("MainMenu");
    Frames(1);
    SceneObject* panel = At("Menu Canvas/SceneLoaderPanel");
    panel->SetActive(true);
    LogCapture log;
    MenuHandlerMainMenu::Instance()->SelectScene("Town_Desert");  // a stage the build lacks
    MenuHandlerMainMenu::Instance()->StartScene();
    Seconds(5.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_GE(log.Count(LogLevel::Error, "Town_Desert"), 1);
    EXPECT_TRUE(Shown("Menu Canvas/SceneLoaderPanel/FailedNotice"));
    EXPECT_EQ(TextAt("Menu Canvas/SceneLoaderPanel/FailedNotice/Label"), "\"Town_Desert\" is not available yet");

    // The way back, and a stage that exists still loads from the same panel.
    Tap("Menu Canvas/SceneLoaderPanel/FailedNotice/BackButton");
    Seconds(0.3f);
    EXPECT_FALSE(Shown("Menu Canvas/SceneLoaderPanel"));
    EXPECT_TRUE(Shown("Menu Canvas/GameTypeMenu"));
    panel->SetActive(true);
    MenuHandlerMainMenu::Instance()->SelectScene("Town_Highway");
    MenuHandlerMainMenu::Instance()->StartScene();
    EXPECT_FALSE(Shown("Menu Canvas/SceneLoaderPanel/FailedNotice"));
    Seconds(4.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Town_Highway");
}

TEST_F(SceneLoaderTest, StartingAsksTheAdLayerForAnInterstitialAndBanners) {
    LoadLoaderMenu();
    auto* ads = world().CreateObject("AdCallScriptPrefab")->AddComponent<runtest::RunTestAdFacade>();
    Frames(1);
    MenuHandlerMainMenu::Instance()->SelectScene("Target");
    Platform::SetOfflineOverride(false);
    MenuHandlerMainMenu::Instance()->StartScene();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowAllInterstitialAds", "ShowAllBannerAds", "ShowCustomBannerNetA"}));

    // Offline: only the log line, and the scene still loads.
    NewWorld();
    LoadLoaderMenu();
    ads = world().CreateObject("AdCallScriptPrefab")->AddComponent<runtest::RunTestAdFacade>();
    Frames(1);
    Platform::SetOfflineOverride(true);
    LogCapture log;
    MenuHandlerMainMenu::Instance()->SelectScene("Target");
    MenuHandlerMainMenu::Instance()->StartScene();
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_TRUE(log.Contains("Put your functionality here"));
    EXPECT_GT(SecondsUntilScene("Target"), 0.0f);
}

TEST_F(SceneLoaderTest, WithoutTheLoadingPanelNothingIsLoaded) {
    LoadScene("MainMenu");
    Frames(1);
    LogCapture log;
    MenuHandlerMainMenu::Instance()->SelectScene("Town_Highway");
    MenuHandlerMainMenu::Instance()->StartScene();  // the panel is hidden
    Seconds(5.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(log.Count(LogLevel::Error, "SceneLoaderPanel"), 1);
}

}  // namespace
}  // namespace frontendtest
