// The first scene: the hand-over to the main menu online, the no-internet panel offline and on
// every return to the app, the facade object following the connection, and the privacy panel
// of a fresh install.

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "game/frontend/MenuHandlerMainMenu.h"
#include "game/setup/SavedKeys.h"
#include "tests/game/startup/StartupFixture.h"

using namespace engine;

namespace startuptest {
namespace {

TEST_F(StartupTest, OnlineTheMainMenuFollowsThreeSecondsLaterOnce) {
    Launch(true);
    EXPECT_EQ(ActiveScene(), "Startup");
    EXPECT_FALSE(NoInternetPanelShown());
    EXPECT_TRUE(FacadeOn());

    Seconds(1.0f);
    EXPECT_GT(BannerRequests(), 0);  // the facade's wrappers started and asked for banners
    Seconds(1.9f);
    EXPECT_EQ(ActiveScene(), "Startup");
    Seconds(0.2f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // Splash and internet check both hand over; the menu is loaded one time.
    Seconds(4.0f);
    EXPECT_EQ(SceneChanges(), (std::vector<std::string>{"Startup", "MainMenu"}));
    // What the start-up keeps lives on in the menu; the splash is gone.
    EXPECT_TRUE(FacadeOn());
    EXPECT_NE(At("InternetCheck"), nullptr);
    EXPECT_NE(At("LowStorage"), nullptr);
    EXPECT_EQ(At("SplashCanvas"), nullptr);
}

TEST_F(StartupTest, OfflineTheSplashWaitsUntilTheAppReturnsWithAConnection) {
    Launch(false);
    EXPECT_TRUE(NoInternetPanelShown());
    EXPECT_FALSE(FacadeOn());
    Seconds(10.0f);
    EXPECT_EQ(ActiveScene(), "Startup");
    EXPECT_EQ(BannerRequests(), 0);  // the wrappers wait with their object switched off

    SwitchAppsAndBack();  // still offline: nothing changes
    Seconds(4.0f);
    EXPECT_EQ(ActiveScene(), "Startup");
    EXPECT_TRUE(NoInternetPanelShown());

    SetOnline(true);
    Seconds(4.0f);  // a connection alone is not noticed until the app regains focus
    EXPECT_TRUE(NoInternetPanelShown());
    SwitchAppsAndBack();
    EXPECT_FALSE(NoInternetPanelShown());
    EXPECT_TRUE(FacadeOn());
    SwitchAppsAndBack();  // a second return while the hand-over is pending adds none
    Seconds(2.7f);
    EXPECT_EQ(ActiveScene(), "Startup");
    EXPECT_GT(BannerRequests(), 0);  // the wrappers started once their object was on
    Seconds(0.3f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    Seconds(4.0f);
    EXPECT_EQ(SceneChanges(), (std::vector<std::string>{"Startup", "MainMenu"}));
}

TEST_F(StartupTest, PlayingOfflineGoesToTheMenuWithoutAds) {
    Launch(false);
    Tap("InternetCheck/NoInternetPanel/Panel/PlayOfflineButton");
    EXPECT_FALSE(NoInternetPanelShown());
    Seconds(3.1f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(FacadeOn());  // every ad request finds no facade
}

TEST_F(StartupTest, LosingTheConnectionLaterSwitchesTheFacadeOffUntilItReturns) {
    Launch(true);
    Seconds(3.1f);
    ASSERT_EQ(ActiveScene(), "MainMenu");

    SetOnline(false);
    {
        // Offline but the facade still on (no focus change yet): requests log and stop.
        LogCapture log;
        Tap("Menu Canvas/EntranceMenu/PrivacyButton");
        EXPECT_EQ(log.Count(LogLevel::Info, "Put your functionality here"), 1);
        Tap("Menu Canvas/PrivacyPanel/Panel/AgreeButton");
    }
    SwitchAppsAndBack();
    EXPECT_TRUE(NoInternetPanelShown());  // over the menu
    EXPECT_FALSE(FacadeOn());
    {
        LogCapture log;  // no facade found: not even the log line
        Tap("Menu Canvas/EntranceMenu/PrivacyButton");
        Tap("Menu Canvas/PrivacyPanel/Panel/AgreeButton");
        EXPECT_EQ(log.Count(LogLevel::Info, "Put your functionality here"), 0);
    }
    // The panel's button lets the player go on offline in the current scene.
    Tap("InternetCheck/NoInternetPanel/Panel/PlayOfflineButton");
    EXPECT_FALSE(NoInternetPanelShown());
    EXPECT_EQ(ActiveScene(), "MainMenu");

    SetOnline(true);
    SwitchAppsAndBack();
    EXPECT_FALSE(NoInternetPanelShown());
    EXPECT_TRUE(FacadeOn());
    Seconds(4.0f);  // not in the first scene: nothing is loaded
    EXPECT_EQ(SceneChanges(), (std::vector<std::string>{"Startup", "MainMenu"}));
}

TEST_F(StartupTest, AFreshInstallReachesTheMenuWithConsentStoredAndThePanelHidden) {
    ASSERT_FALSE(store().HasKey("Privacy"));
    Launch(true);
    Seconds(3.1f);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(store().GetString("Privacy"), "true");
    EXPECT_FALSE(Shown("Menu Canvas/PrivacyPanel"));
    EXPECT_TRUE(Shown("Menu Canvas/EntranceMenu"));

    // Reading the text again hides the menu until the player agrees.
    Tap("Menu Canvas/EntranceMenu/PrivacyButton");
    EXPECT_TRUE(Shown("Menu Canvas/PrivacyPanel"));
    for (const char* menu : {"Menu Canvas/EntranceMenu", "Menu Canvas/Coins", "Menu Canvas/SoundButton"})
        EXPECT_FALSE(Shown(menu)) << menu;
    Tap("Menu Canvas/PrivacyPanel/Panel/AgreeButton");
    EXPECT_FALSE(Shown("Menu Canvas/PrivacyPanel"));
    EXPECT_TRUE(Shown("Menu Canvas/EntranceMenu"));
    EXPECT_EQ(store().GetString("Privacy"), "true");
}

TEST_F(StartupTest, TheChosenGraphicsLevelIsTheOneTheNextLaunchStartsAt) {
    Launch(true);
    Seconds(3.1f);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    world().FindObjectOfType<MenuHandlerMainMenu>()->LowGraphics();
    EXPECT_EQ(store().GetInt(SavedKey::GraphicsQuality), 0);

    struct Case { int stored; int startsAt; };
    for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{9, 3}}) {  // 9 is no level: the default applies
        SCOPED_TRACE(c.stored);
        store().SetInt(SavedKey::GraphicsQuality, c.stored);
        store().Save();
        QualitySettings::SetQualityLevel(3);  // a new process starts at the default level
        ASSERT_TRUE(store().Open(game->dataDir()));  // and reads the save from disk
        Launch(true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.startsAt);
    }
    QualitySettings::SetQualityLevel(3);
}

}  // namespace
}  // namespace startuptest
