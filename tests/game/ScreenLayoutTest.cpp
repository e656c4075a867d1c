// Every screen and HUD state of the game at a phone's 800x360, 1280x720 and a tablet's
// 2048x1536, with each banner combination the ad networks can put up on it: no button under a
// banner, no text over another, nothing cut off, every text readable (15 px on the phone) and
// every touch target 44 px each way, HUD texts legible over the world (tests/support/
// ScreenLayout.h). A new screen or HUD state is one more Check line in its scene's test.

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/ads/NetACustomeBannerCall.h"
#include "game/ghost/GhostRace.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/SavedKeys.h"
#include "engine/ui/TextScale.h"
#include "tests/game/frontend/FrontEndFixture.h"
#include "tests/support/ScreenLayout.h"

#include <sstream>

using namespace engine;
using ads::AdNetwork;
using ads::BannerFrame;
using Anchor = ads::BannerFrame::Anchor;

namespace {

/// Which banners can be up on a screen: the standard banner is network A's or, when A has no
/// fill, network B's (never both); the 250x250 custom banner comes with the loading panel, the
/// pause menu and the results.
enum class Ads { none, standard, standardAndCustom };

struct Combo {
    std::vector<BannerFrame> frames;
    std::vector<AdNetwork> networks;
};

class ScreenLayoutTest : public frontendtest::FrontEndTest {
protected:
    void TearDown() override {
        Screen::SetHeadlessSize(1280, 720);
        Time::SetTimeScale(1.0f);
        FrontEndTest::TearDown();
    }

    /// The banners as the ad facade template places them (read from it for the custom one).
    std::vector<Combo> Combos(Ads ads) {
        const BannerFrame a{Anchor::TopCenter, 0, 0, -1, 50};  // network A: the smart banner at the top
        const BannerFrame b{Anchor::BottomCenter, 0, 0, 320, 50};  // network B: bottom centre
        std::vector<Combo> out{{}};
        if (ads == Ads::none) return out;
        out.push_back({{a}, {AdNetwork::A}});
        out.push_back({{b}, {AdNetwork::B}});
        if (ads == Ads::standard) return out;
        const BannerFrame custom = CustomBanner();
        for (size_t i = 0, n = out.size(); i < n; ++i) {
            Combo c = out[i];
            c.frames.push_back(custom);
            c.networks.push_back(AdNetwork::A);
            out.push_back(c);
        }
        return out;
    }
    BannerFrame CustomBanner() {
        std::string error;
        SceneObject* prefab = Resources::LoadTemplate("AdCallScriptPrefab", &error);
        EXPECT_NE(prefab, nullptr) << error;
        auto* c = prefab ? prefab->GetComponentInChildren<NetACustomeBannerCall>(true) : nullptr;
        if (!c) return {Anchor::Custom, 0, 50, 250, 250};
        return {Anchor::Custom, c->NetABannerPositionX, c->NetABannerPositionY, c->NetABannerWidth, c->NetABannerHight};
    }

    /// Lays out what is on screen at each size and notes every offence.
    void Check(const std::string& screen, Ads ads, test::LayoutRules rules = {}) {
        test::ScreenLayout layout(*world().GetSystem<UiSystem>());
        for (auto [w, h] : {std::pair{800, 360}, std::pair{1280, 720}, std::pair{2048, 1536}}) {
            Screen::SetHeadlessSize(w, h);
            Frames(1);
            for (const Combo& combo : Combos(ads))
                for (std::string& o : layout.Check(screen, test::ScreenLayout::Banners(combo.frames, combo.networks), rules))
                    offences.push_back(std::move(o));
        }
        Screen::SetHeadlessSize(1280, 720);
    }
    void ExpectNoOffences() {
        std::ostringstream all;
        for (const std::string& o : offences) all << "\n  " << o;
        EXPECT_TRUE(offences.empty()) << offences.size() << " layout offences:" << all.str();
        offences.clear();
    }
    void Menu(const std::string& path) { Tap("Menu Canvas/" + path); Seconds(0.3f); }
    /// The last immediate-mode GUI pass drew this text (a button's label, the ghost's delta).
    bool GuiShows(const std::string& text) {
        ui_detail::GuiPass* pass = world().GetSystem<UiSystem>()->guiPass();
        if (!pass) return false;
        for (const auto& c : pass->lastCommands())
            if (c.kind == ui_detail::GuiCommand::Kind::Text && c.text == text) return true;
        return false;
    }

    std::vector<std::string> offences;
};

/// The player's options as the store keeps them, taken up as a launch would (the store reopened).
struct Options {
    int buttonScale = 100;
    bool mirrored = false;
    bool largeText = false;
};

class OptionsLayoutTest : public ScreenLayoutTest {
protected:
    void Use(const Options& o) {
        store().SetInt(SavedKey::TouchButtonScale, o.buttonScale);
        store().SetInt(SavedKey::MirroredControls, o.mirrored ? 1 : 0);
        store().SetInt(SavedKey::TextSize, o.largeText ? 1 : 0);
        store().Close();
        ASSERT_TRUE(store().Open(game->dataDir()));
    }
    /// Every screen of the main menu, with the options' dialogs.
    void WalkMainMenu();
};

TEST_F(OptionsLayoutTest, MainMenuScreens) { WalkMainMenu(); }

TEST_F(OptionsLayoutTest, MainMenuScreensWithLargeText) {
    Use({100, false, true});
    WalkMainMenu();
}

void OptionsLayoutTest::WalkMainMenu() {
    store().SetString(SavedKey::SceneIndex, "Town_Highway");
    LoadScene("MainMenu");
    Seconds(0.6f);
    ASSERT_TRUE(GuiShows("PASTE RUN CODE"));
    Check("main menu: entrance with PASTE RUN CODE", Ads::standard);
    Menu("EntranceMenu/PlayButton");
    Check("main menu: game mode", Ads::standard);
    Menu("GameTypeMenu/HighwayMode");
    Check("main menu: highway stages", Ads::standard);
    Menu("HighwayStagesMenu/BackButton");
    Menu("GameTypeMenu/FreeRoamMode");
    Check("main menu: free roam stages", Ads::standard);
    Menu("FreeRoamStagesMenu/FreeRoamDay");
    Check("main menu: showroom", Ads::standard);
    // The helicopter (car 8, not allowed on the highway) with no coins: both notices at once.
    store().SetString(SavedKey::SceneIndex, "Town_Highway");
    for (int i = 0; i < 8; ++i) {
        Tap("Menu Canvas/ShowroomControls/NextCar");
        Seconds(0.6f);  // browsing waits 0.5 s between steps
    }
    Menu("ShowroomControls/BuyButton");
    Check("main menu: showroom, buy confirmation", Ads::standard);
    Menu("ShowroomControls/ConfirmBuy/Panel/YesButton");
    ASSERT_TRUE(Shown("Menu Canvas/ShowroomControls/CantSelectNotice"));
    ASSERT_EQ(TextAt("Menu Canvas/ShowroomControls/NotEnoughCoins"), "You have to earn 10000 Coins!");
    Check("main menu: showroom, every notice", Ads::standard);
    Menu("ShowroomControls/NextCar");
    Menu("SelectVehicleMenu/BackButton");
    Menu("GameTypeMenu/BackButton");
    Menu("EntranceMenu/OptionsButton");
    Check("main menu: options", Ads::standard);
    ASSERT_TRUE(Shown("Menu Canvas/OptionsMenu/Panel/Controls/Calibrate Tilt"));
    Menu("OptionsMenu/Panel/Controls/Calibrate Tilt");
    ASSERT_TRUE(Shown("Menu Canvas/OptionsMenu/Tilt Calibration"));
    Check("main menu: options, tilt calibration", Ads::standard);
    Tap("Menu Canvas/OptionsMenu/Tilt Calibration/Box");
    Frames(2);
    Menu("OptionsMenu/Panel/Controls/TouchControlsButton");
    ASSERT_TRUE(Shown("Menu Canvas/OptionsMenu/TouchControlsPanel"));
    Check("main menu: options, touch buttons", Ads::standard);
    Menu("OptionsMenu/TouchControlsPanel/Panel/BackButton");
    Menu("OptionsMenu/Panel/AccessibilityButton");
    ASSERT_TRUE(Shown("Menu Canvas/OptionsMenu/AccessibilityPanel"));
    Check("main menu: options, accessibility", Ads::standard);
    Menu("OptionsMenu/AccessibilityPanel/Panel/BackButton");
    ASSERT_FALSE(Shown("Menu Canvas/OptionsMenu/AccessibilityPanel"));
    Menu("OptionsMenu/Panel/GraphicsButton");
    Check("main menu: graphics", Ads::standard);
    Menu("GraphicsMenu/Panel/CloseButton");
    Menu("EntranceMenu/CoinsButton");
    Check("main menu: coins panel", Ads::standard);
    Menu("GetCoinsMenu/BackButton");
    Menu("EntranceMenu/PrivacyButton");
    Check("main menu: privacy", Ads::none);  // opening it hides the banners
    Menu("PrivacyPanel/Panel/AgreeButton");
    At("Menu Canvas/SceneLoaderPanel")->SetActive(true);
    Check("main menu: loading", Ads::standardAndCustom);
    ExpectNoOffences();
}

TEST_F(ScreenLayoutTest, StartupScreens) {
    LoadScene("Startup");  // offline: the no-internet panel, the ad facade switched off
    Seconds(0.2f);
    Check("start-up: no internet", Ads::none);
    world().NotifyLowMemory();
    Frames(2);
    Check("start-up: storage dialog", Ads::standardAndCustom);  // the dialog comes up over any scene
    ExpectNoOffences();
}

class GameplayLayoutTest : public OptionsLayoutTest {
protected:
    PlayerHandler* Run(const std::string& scene, int car) {
        store().SetInt(SavedKey::CarIndex, car);
        LoadScene(scene);
        Seconds(1.0f);
        SceneObject* player = world().FindWithTag("Player");
        return player ? player->GetComponent<PlayerHandler>() : nullptr;
    }
    static constexpr test::LayoutRules Hud{15.0f, 44.0f, 4.0f, true};  // over the moving world
    void WalkHighway(const std::string& variant);
    void WalkArenaAndFreeRoam(const std::string& variant);
};

TEST_F(GameplayLayoutTest, HighwayHud) { WalkHighway(""); }

TEST_F(GameplayLayoutTest, ArenaAndHelicopterHuds) { WalkArenaAndFreeRoam(""); }

// The touch controls at their largest and on either side, with large text: the HUD's screens
// keep clear of the banners and of each other.
TEST_F(GameplayLayoutTest, HudsWithTheTouchLayoutOptions) {
    const struct {
        const char* name;
        Options options;
    } cases[] = {
        {" (buttons 150 %, mirrored, large text)", {150, true, true}},
        {" (buttons 150 %)", {150, false, false}},
        {" (buttons 80 %, mirrored)", {80, true, false}},
        {" (mirrored, large text)", {100, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();  // no best run, no ghost from the case before
        Use(c.options);
        WalkHighway(c.name);
        WalkArenaAndFreeRoam(c.name);
    }
}

void GameplayLayoutTest::WalkHighway(const std::string& variant) {
    PlayerHandler* run = Run("Town_Highway", 0);
    ASSERT_NE(run, nullptr);
    for (const char* button : {"Touch Mode", "Tilt Mode", "Camera Mode", "Horn"})
        ASSERT_TRUE(Shown(std::string("Canvas/") + button)) << button;
    Check(std::string("highway: HUD") + variant, Ads::standard, Hud);
    // Tilt chosen for the first time: the calibration over everything, the game standing still.
    Tap("Canvas/Tilt Mode");
    Frames(2);
    ASSERT_TRUE(Shown("Canvas/Tilt Calibration"));
    Check(std::string("highway: tilt calibration") + variant, Ads::standard, Hud);
    Tap("Canvas/Tilt Calibration/Box");
    Frames(2);
    Check(std::string("highway: HUD under tilt") + variant, Ads::standard, Hud);  // no steering pedals
    Tap("Canvas/Touch Mode");
    Frames(2);
    Tap("GameplayHUD/GameplayCanvas/PauseButton");
    Frames(2);
    Check(std::string("highway: pause") + variant, Ads::standardAndCustom, Hud);
    Tap("GameplayHUD/MenuCanvas/OptionsMenu/Panel/ResumeButton");
    Frames(2);
    run->totalEnergy = 5.0f;
    Frames(2);
    Check(std::string("highway: low energy") + variant, Ads::standard, Hud);
    run->totalEnergy = 0.0f;
    game->RunGameSeconds(4.0);
    ASSERT_TRUE(Shown("GameplayHUD/GameoverCanvas"));
    Check(std::string("highway: results") + variant, Ads::standardAndCustom, Hud);
    ExpectNoOffences();
}

TEST_F(GameplayLayoutTest, HighwayGhostRace) {
    // The first second of a run, as a run code: it replays, so the next run races it. The run
    // then ends unheld and, being the first, is stored as the best: the results offer its ghost.
    PlayerHandler* run = Run("Town_Highway", 0);
    ASSERT_NE(run, nullptr);
    GhostRace* race = GhostRace::Current();
    ASSERT_NE(race, nullptr);
    const std::string firstSecond = race->RecordingCode();
    run->totalEnergy = 0.0f;
    game->RunGameSeconds(4.0);
    ASSERT_TRUE(race->resultsShown() && race->newBest());
    for (const char* label : {"RACE THE NEW GHOST", "COPY\nRUN CODE", "PASTE\nRUN CODE"}) ASSERT_TRUE(GuiShows(label)) << label;
    Check("highway: results with the ghost offer and the run code", Ads::standardAndCustom, Hud);
    std::string error;
    ASSERT_TRUE(race->UseCode(firstSecond, error)) << error;
    ASSERT_NE(Run("Town_Highway", 0), nullptr);
    race = GhostRace::Current();
    ASSERT_TRUE(race && race->racing()) << (race ? race->message() : "");
    ASSERT_TRUE(GuiShows(GhostRace::DeltaText(race->DeltaMetres())));
    Check("highway: HUD racing the ghost", Ads::standard, Hud);
    // A stored best that cannot be read: refused at the run's start, its note on the HUD.
    store().SetString(GhostRace::BestKey("Town_Highway"), "not a run code");
    ASSERT_NE(Run("Town_Highway", 0), nullptr);
    race = GhostRace::Current();
    ASSERT_TRUE(race && !race->racing() && race->message().find("Ghost refused") == 0) << (race ? race->message() : "");
    Check("highway: HUD with the ghost refused", Ads::standard, Hud);
    ExpectNoOffences();
}

void GameplayLayoutTest::WalkArenaAndFreeRoam(const std::string& variant) {
    store().SetInt("OwnedModeIndex2", 1);
    ASSERT_NE(Run("Arena", 0), nullptr);
    Check(std::string("arena: intro") + variant, Ads::standard, Hud);
    Tap("Arena Canvas/Skip");
    Frames(2);
    for (const char* button : {"Touch Mode", "Tilt Mode", "Camera Mode", "Handbrake"})
        ASSERT_TRUE(Shown(std::string("Controls/") + button)) << button;
    Check(std::string("arena: HUD") + variant, Ads::standard, Hud);
    ASSERT_NE(Run("Town_FreeRoam", 0), nullptr);
    Check(std::string("free roam: car HUD") + variant, Ads::standard, Hud);
    ASSERT_NE(Run("Town_FreeRoam", 8), nullptr);
    ASSERT_FALSE(Shown("Canvas/Camera Mode")) << "the presets are a car's";
    Check(std::string("free roam: helicopter HUD with its dashboard") + variant, Ads::standard, Hud);
    ExpectNoOffences();
}

}  // namespace
