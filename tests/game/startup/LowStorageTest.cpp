// The low-storage dialog: shown by the platform's low-memory notification in any scene, hidden
// by every return to the app, silenced for the rest of the run by "don't ask again", and its
// buttons (storage settings, quit).

#include "engine/app/Application.h"
#include "tests/game/startup/StartupFixture.h"

using namespace engine;

namespace startuptest {
namespace {

constexpr const char* Dialog = "LowStorage/LowMemoryDialogue";
constexpr const char* Buttons = "LowStorage/LowMemoryDialogue/Panel/";

TEST_F(StartupTest, LowMemoryShowsTheDialogUntilTheAppReturnsOrThePlayerCancels) {
    Launch(true);
    Frames(1);
    EXPECT_FALSE(Shown(Dialog));
    world().NotifyLowMemory();
    world().NotifyLowMemory();  // again while it is up: still up, once
    Frames(1);
    EXPECT_TRUE(Shown(Dialog));
    Tap(std::string(Buttons) + "CancelButton");
    EXPECT_FALSE(Shown(Dialog));

    Seconds(3.1f);  // the watcher came along to the menu
    ASSERT_EQ(ActiveScene(), "MainMenu");
    world().NotifyLowMemory();
    EXPECT_TRUE(Shown(Dialog));
    // Off to the storage settings: the platform opens the game's data folder...
    std::vector<std::string> opened;
    Platform::SetDataDirectory(game->dataDir());
    Platform::SetFolderOpenerForTests([&](const std::string& folder) {
        opened.push_back(folder);
        return true;
    });
    Tap(std::string(Buttons) + "OpenSettingsButton");
    Platform::SetDataDirectory("");
    EXPECT_EQ(opened, (std::vector<std::string>{game->dataDir()}));
    // ...and back in the game the dialog is gone.
    SwitchAppsAndBack();
    EXPECT_FALSE(Shown(Dialog));
}

TEST_F(StartupTest, NeverAskAgainSilencesTheDialogForTheRestOfTheRun) {
    Launch(true);
    Frames(1);
    world().NotifyLowMemory();
    Tap(std::string(Buttons) + "NeverAskButton");
    EXPECT_FALSE(Shown(Dialog));
    world().NotifyLowMemory();
    Seconds(3.1f);
    world().NotifyLowMemory();
    EXPECT_FALSE(Shown(Dialog));

    // A new run of the app asks again.
    CheckMemoryDevice::NeverAsk = false;
    NewWorld();
    Launch(true);
    Frames(1);
    world().NotifyLowMemory();
    EXPECT_TRUE(Shown(Dialog));
    Application::ClearQuitRequest();
    Tap(std::string(Buttons) + "QuitButton");
    EXPECT_TRUE(Application::QuitRequested());
    Application::ClearQuitRequest();
}

}  // namespace
}  // namespace startuptest
