// A hostile saved game: every key the game reads holds a negative, huge or wrong-typed value.
// The store's open check repairs or deletes each one (saying so in the log), and the main
// menu and a highway run then play on it.

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/SavedState.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <cmath>
#include <functional>
#include <limits>

using namespace engine;

namespace {

using Type = SettingsStore::ValueType;

struct Hostile {
    const char* key;
    std::function<void(SettingsStore&)> seed;
    Type after;    // None: deleted, the reader's default applies
    float value;   // what it reads back as when kept
};

const Hostile kHostile[] = {
    {"PlayerCoins", [](SettingsStore& s) { s.SetInt("PlayerCoins", -5); }, Type::None, 0},
    {"TotalHighwayPlays", [](SettingsStore& s) { s.SetInt("TotalHighwayPlays", INT_MIN); }, Type::None, 0},
    {"TotalArenaPlays", [](SettingsStore& s) { s.SetString("TotalArenaPlays", "many"); }, Type::None, 0},
    {"FreeRoamPlays", [](SettingsStore& s) { s.SetFloat("FreeRoamPlays", 3.0f); }, Type::Int, 3},  // converted
    {"PlayerVolume", [](SettingsStore& s) { s.SetString("PlayerVolume", "loud"); }, Type::None, 0},
    {"LensFlares", [](SettingsStore& s) { s.SetFloat("LensFlares", std::nanf("")); }, Type::None, 0},
    {"ControllerType", [](SettingsStore& s) { s.SetString("ControllerType", "tilt"); }, Type::None, 0},
    {"CarIndex", [](SettingsStore& s) { s.SetInt("CarIndex", 1000000); }, Type::None, 0},
    {"CamMode", [](SettingsStore& s) { s.SetFloat("CamMode", 1e30f); }, Type::None, 0},   // no integer
    {"BestDistance", [](SettingsStore& s) { s.SetFloat("BestDistance", -std::numeric_limits<float>::infinity()); }, Type::None, 0},
    {"SceneIndex", [](SettingsStore& s) { s.SetInt("SceneIndex", 4); }, Type::None, 0},
    // With tilt steering on, a NaN gain or dead zone would turn the car's state into NaN.
    {"TiltSensitivity", [](SettingsStore& s) { s.SetFloat("TiltSensitivity", std::nanf("")); }, Type::None, 0},
    {"TiltDeadZone", [](SettingsStore& s) { s.SetFloat("TiltDeadZone", std::numeric_limits<float>::infinity()); }, Type::None, 0},
    {"OwnedCarIndex3", [](SettingsStore& s) { s.SetString("OwnedCarIndex3", "yes"); }, Type::String, 0},  // presence only
};

void Reopen(test::GameWorld& game) {
    game.store().Close();
    ASSERT_TRUE(game.store().Open(game.dataDir()));
}

TEST(SavedStateTest, HostileValuesAreRepairedOrDeletedOnOpenAndTheGamePlaysOn) {
    test::GameWorld game;
    for (const Hostile& h : kHostile) h.seed(game.store());
    LogCapture log;
    Reopen(game);
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.key);
        EXPECT_EQ(game.store().TypeOf(h.key), h.after);
        if (h.after == Type::Int) EXPECT_EQ(game.store().GetInt(h.key), static_cast<int>(h.value));
        if (h.after != Type::String) EXPECT_TRUE(log.Contains(std::string("save: \"") + h.key + "\" held")) << "said in the log";
    }
    EXPECT_FALSE(log.Contains("OwnedCarIndex3"));

    // The main menu starts on it (and creates its defaults again) ...
    log.Clear();
    ASSERT_TRUE(game.LoadScene("MainMenu"));
    game.Frames(5);
    EXPECT_EQ(game.store().GetInt("PlayerCoins", -1), 0);
    EXPECT_EQ(game.store().GetInt("PlayerVolume", -1), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // ... and so does a highway run, which counts its play from 0 and banks on 0.
    ASSERT_TRUE(game.LoadScene("Town_Highway"));
    game.Step(3.0f);
    EXPECT_EQ(game.store().GetInt("TotalHighwayPlays"), 1);
    PlayerHandler* run = game.world().FindWithTag("Player")->GetComponent<PlayerHandler>();
    ASSERT_NE(run, nullptr);
    run->totalEnergy = 0.0f;
    game.RunGameSeconds(5.0);
    EXPECT_TRUE(run->gameover);
    EXPECT_EQ(game.store().GetInt("PlayerCoins"), run->RunCoinsWithBonus());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // A clean save has nothing to repair.
    log.Clear();
    Reopen(game);
    EXPECT_FALSE(log.Contains("save: "));
}

// A number kept as a float keeps its whole part; only what cannot be a number goes. A huge text
// is quoted by its start only.
TEST(SavedStateTest, AFloatBalanceKeepsItsWholeCoinsAndAHugeTextIsQuotedShort) {
    test::GameWorld game;
    game.store().SetFloat("PlayerCoins", 12.7f);
    game.store().SetFloat("TotalHighwayPlays", -0.5f);  // -0 is 0 plays
    game.store().SetString("PlayerVolume", std::string(2'000'000, 'x'));
    LogCapture log;
    Reopen(game);
    EXPECT_EQ(game.store().TypeOf("PlayerCoins"), Type::Int);
    EXPECT_EQ(game.store().GetInt("PlayerCoins"), 12);
    EXPECT_EQ(game.store().GetInt("TotalHighwayPlays", -1), 0);
    EXPECT_FALSE(game.store().HasKey("PlayerVolume"));
    for (const LogLine& line : log.Lines()) EXPECT_LT(line.text.size(), 300u) << line.text.substr(0, 100);
    EXPECT_TRUE(log.Contains("a text of 2000000 bytes starting \"xxxx"));
}

// Values given on the command line (--set) meet the same checks as the saved ones.
TEST(SavedStateTest, CommandLineValuesAreCheckedLikeSavedOnes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("saved-set-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    AppOptions o;
    o.headless = true;
    o.seconds = 0.1f;
    o.sceneFile = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/EngineSample.json";
    o.dataDir = dir.string();
    o.settings = {{"PlayerCoins", "-1000000"}, {"TiltSensitivity", "nan"}, {"CarIndex", "3"}};
    testing::internal::CaptureStdout();
    EXPECT_EQ(Application::Run(o), 0);
    testing::internal::GetCapturedStdout();
    SettingsStore& store = SettingsStore::Main();
    EXPECT_FALSE(store.HasKey("PlayerCoins"));
    EXPECT_FALSE(store.HasKey("TiltSensitivity"));
    EXPECT_EQ(store.GetInt("CarIndex"), 3);
    store.Close();
    fs::remove_all(dir);
}

TEST(SavedStateTest, ASceneNameOutsideTheBuildListIsDeletedByTheMainMenu) {
    test::GameWorld game;
    game.store().SetString("SceneIndex", "Nowhere");
    game.store().SetString("OwnedModeIndex1", "x");
    LogCapture log;
    ASSERT_TRUE(game.LoadScene("MainMenu"));
    game.Frames(2);
    EXPECT_FALSE(game.store().HasKey("SceneIndex"));
    EXPECT_TRUE(log.Contains("save: \"SceneIndex\" held the text \"Nowhere\" (no scene of that name)"));
    // Kept: a scene of the build list, and integers whose readers give them a meaning.
    game.store().SetString("SceneIndex", "Town_Highway");
    game.store().SetInt("ControllerType", 7);  // any non-zero: tilt steering
    game.store().SetInt("CamMode", 7);         // an unknown preset leaves the camera as it is
    EXPECT_EQ(SavedState::Repair(game.store(), &game.scenes()), 0);
}

}  // namespace
