// The main menu scene and its controller: first start, the coin label, the sound toggle, the
// panels, and the way back from a highway run's results.

#include "engine/app/FrameStats.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Image.h"
#include "game/frontend/LevelHandler.h"
#include "game/frontend/MenuHandlerMainMenu.h"
#include "game/frontend/ShowroomHandler.h"
#include "game/run/PlayerHandler.h"
#include "tests/game/frontend/FrontEndFixture.h"

using namespace engine;

namespace frontendtest {
namespace {

// Plays the main menu through the fixture's taps and frame steps, then checks the outcome in the
// store, in the scene's objects and in the menu controller. Each test starts with a fresh world
// and store, so a stored value must be set before the scene loads if the menu is to start from it.
// Panel switches take time, so frames are stepped between a tap and the checks on the new panel.
// Listener volume and frame statistics are reached through static calls, and the tests that change
// them put them back themselves.
constexpr const char* kCanvas = "Menu Canvas";

std::string Ui(const std::string& path) { return std::string(kCanvas) + "/" + path; }

class MainMenuTest : public FrontEndTest {
protected:
    // Looked up on each call, not cached: a new world or scene load replaces the controller, so a
    // kept pointer could go stale.
    MenuHandlerMainMenu* menu() { return MenuHandlerMainMenu::Instance(); }
};

TEST_F(MainMenuTest, FirstStartCreatesTheDefaultsAndShowsZeroCoins) {
    LogCapture log;
    LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);

    // The key check shows that the default was really written; reading a zero alone would not show
    // that.
    EXPECT_TRUE(store().HasKey("PlayerCoins"));
    EXPECT_EQ(store().GetInt("PlayerCoins"), 0);
    EXPECT_EQ(TextAt(Ui("Coins/CoinsLabel")), "0");
    EXPECT_EQ(store().GetInt("PlayerVolume"), 1);
    EXPECT_TRUE(menu()->soundsOn);
    EXPECT_EQ(store().GetInt("LensFlares"), 0);

    // Only car 0 is owned; modes 0 and 1 are open, the arena (2) shows its price and takes no touch.
    EXPECT_TRUE(store().HasKey("OwnedCarIndex0"));
    for (int car = 1; car < 10; ++car) EXPECT_FALSE(ShowroomHandler::IsOwned(car)) << car;
    EXPECT_TRUE(store().HasKey("OwnedModeIndex0"));
    EXPECT_TRUE(store().HasKey("OwnedModeIndex1"));
    EXPECT_FALSE(store().HasKey("OwnedModeIndex2"));
    EXPECT_FALSE(Shown(Ui("GameTypeMenu/HighwayMode/Price Label")));
    // At also finds inactive objects, so the buttons can be read although the mode menu has not
    // been opened here.
    auto modeButton = [&](const char* name) { return At(Ui(std::string("GameTypeMenu/") + name))->GetComponent<Button>(); };
    EXPECT_TRUE(modeButton("HighwayMode")->interactable);
    EXPECT_TRUE(modeButton("FreeRoamMode")->interactable);
    EXPECT_FALSE(modeButton("ArenaMode")->interactable);
    // The label's own flag is read because Shown also needs every parent to be active.
    EXPECT_TRUE(At(Ui("GameTypeMenu/ArenaMode/Price Label"))->activeSelf());

    // Coins changed elsewhere show in the next frame.
    store().SetInt("PlayerCoins", 4321);
    Frames(1);
    EXPECT_EQ(TextAt(Ui("Coins/CoinsLabel")), "4321");
}

TEST_F(MainMenuTest, SoundToggleFollowsTheStoredValue) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        float volumeAtStart;
        bool onAtStart;
    } cases[] = {
        {"fresh install: sound on, the listener left as it is", -1, 0.7f, true},
        {"stored off mutes at once", 0, 0.0f, false},
        {"stored on", 1, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        // 0.7 is neither of the toggle's volumes, 0 and 1, so a listener left alone can be told
        // from one that was set.
        AudioListener::SetVolume(0.7f);
        if (c.stored >= 0) store().SetInt("PlayerVolume", c.stored);
        LoadScene("MainMenu");
        Frames(1);
        Image* picture = At(Ui("SoundButton"))->GetComponent<Image>();
        Sprite* first = picture->sprite.Get();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volumeAtStart);
        EXPECT_EQ(menu()->soundsOn, c.onAtStart);

        Tap(Ui("SoundButton"));
        // The stored-off case, for example, starts at 0; this tap stores 1 and sets volume 1.0,
        // and the second tap returns both to 0.
        EXPECT_EQ(store().GetInt("PlayerVolume"), c.onAtStart ? 0 : 1);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.onAtStart ? 0.0f : 1.0f);
        EXPECT_EQ(picture->sprite.Get(), (c.onAtStart ? menu()->soundsOFFSprite : menu()->soundsONSprite).Get());

        Tap(Ui("SoundButton"));
        EXPECT_EQ(store().GetInt("PlayerVolume"), c.onAtStart ? 1 : 0);
        EXPECT_EQ(menu()->soundsOn, c.onAtStart);
        // A fresh install goes from 0.7 to 0 and then to 1.0: switching on sets full volume and
        // does not bring back the earlier level.
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.onAtStart ? 1.0f : 0.0f);
        if (c.stored >= 0) {
            EXPECT_EQ(picture->sprite.Get(), first);
        }
    }
    AudioListener::SetVolume(1.0f);
}

TEST_F(MainMenuTest, PanelsSwitchAfterAQuarterSecondAndOptionsExcludeGraphics) {
    LoadScene("MainMenu");
    Frames(1);
    Tap(Ui("EntranceMenu/PlayButton"));
    // Ten frames of 0.02 s stay short of the 0.25 s delay; the five after them bring the total to
    // 0.3 s.
    Seconds(0.2f);
    EXPECT_TRUE(Shown(Ui("EntranceMenu"))) << "the switch waits 0.25 s";
    Seconds(0.1f);
    EXPECT_FALSE(Shown(Ui("EntranceMenu")));
    EXPECT_TRUE(Shown(Ui("GameTypeMenu")));
    Tap(Ui("GameTypeMenu/BackButton"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(Ui("EntranceMenu")));

    Tap(Ui("EntranceMenu/OptionsButton"));
    // No frame has run since the tap: this panel opens within the click, unlike the delayed switch
    // above.
    EXPECT_TRUE(Shown(Ui("OptionsMenu")));
    Tap(Ui("OptionsMenu/Panel/GraphicsButton"));
    EXPECT_TRUE(Shown(Ui("GraphicsMenu")));
    EXPECT_FALSE(Shown(Ui("OptionsMenu"))) << "opening graphics closes options";
    EXPECT_FALSE(menu()->optionsMenuOn);
    menu()->OptionsMenu();
    EXPECT_TRUE(Shown(Ui("OptionsMenu")));
    EXPECT_FALSE(Shown(Ui("GraphicsMenu"))) << "and the other way round";
    EXPECT_FALSE(menu()->graphicsMenuOn);
    // The options panel shows the frame rate the application measures (here 50 frames a
    // second, over half a second) and the version.
    engine::FrameStats::Main() = engine::FrameStats();
    // Thirty frames make 0.6 s, enough to complete the meter's half-second interval, and 1 / 0.02
    // gives 50. Each frame is measured before the world steps, so the meter's update can count it.
    for (int i = 0; i < 30; ++i) {
        engine::FrameStats::Main().Frame(0.02, 0.0);
        Frames(1);
    }
    // The label already holds its text, so clearing the statistics here does not disturb the next
    // check.
    engine::FrameStats::Main() = engine::FrameStats();
    EXPECT_EQ(TextAt(Ui("OptionsMenu/Panel/FPS")), "50.00 FPS");
    EXPECT_EQ(TextAt(Ui("OptionsMenu/Panel/Version")), "V0.1.0");
    Tap(Ui("OptionsMenu/Panel/CloseButton"));
    EXPECT_FALSE(Shown(Ui("OptionsMenu")));
}

TEST_F(MainMenuTest, AStageButtonStoresItsSceneAndOpensTheShowroom) {
    LoadScene("MainMenu");
    Seconds(0.6f);
    menu()->EnableMenu(At(Ui("HighwayStagesMenu")));
    Seconds(0.3f);
    Tap(Ui("HighwayStagesMenu/HighwayNight"));
    EXPECT_EQ(store().GetString("SceneIndex"), "Town_Highway_Night");
    EXPECT_FALSE(Shown(Ui("HighwayStagesMenu"))) << "gone at once: a second tap cannot close the showroom again";
    EXPECT_TRUE(Shown(Ui("ShowroomControls")));
    EXPECT_FALSE(Shown(Ui("Background"))) << "the car is seen undimmed";
    Seconds(0.3f);
    EXPECT_TRUE(Shown(Ui("SelectVehicleMenu")));

    Tap(Ui("SelectVehicleMenu/BackButton"));
    // The controls go at once, while the mode menu needs the wait below. Back leads there, not to
    // the stage list.
    EXPECT_FALSE(Shown(Ui("ShowroomControls")));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(Ui("GameTypeMenu")));
    EXPECT_TRUE(Shown(Ui("Background")));
}

// A new player's first run: from the results of a highway run the MAIN MENU button leads to a
// working main menu (not frozen) that shows the banked coins.
TEST_F(MainMenuTest, ResultsMainMenuButtonLeadsToTheMenuWithTheNewBalance) {
    LoadScene("Town_Highway");
    Frames(5);
    SceneObject* car = world().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    PlayerHandler* run = car->GetComponent<PlayerHandler>();
    ASSERT_NE(run, nullptr);
    // Coins are set before the energy is emptied, which ends the run. The run may still add to
    // them, so the banked sum is checked as at least 1700.
    run->totalCoins = 1700;
    run->totalEnergy = 0.0f;
    // Stops when the results freeze time; the limit of 400 frames, or 8 s, keeps a run that never
    // ends from hanging the test.
    for (int i = 0; i < 400 && Time::timeScale() > 0.0f; ++i) Frames(1);
    ASSERT_EQ(Time::timeScale(), 0.0f) << "the results freeze the game";
    int banked = store().GetInt("PlayerCoins");
    EXPECT_GE(banked, 1700);

    Tap("GameplayHUD/GameoverCanvas/Panel/MainMenuButton");
    // One frame carries out the scene change; the next lets the menu update before its label and
    // the time scale are read.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(TextAt(Ui("Coins/CoinsLabel")), std::to_string(banked));
    EXPECT_TRUE(Shown(Ui("EntranceMenu")));
    Tap(Ui("EntranceMenu/PlayButton"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(Ui("GameTypeMenu"))) << "the menu answers touches";
}

}  // namespace
}  // namespace frontendtest
