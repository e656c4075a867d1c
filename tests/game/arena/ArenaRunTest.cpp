// A whole arena match on the real input path, as the headless run plays it
// (overtake --headless --scene Arena --seed 1 --input tests/data/arena/safe_win.json): the
// player taps the skip button and waits in the garage while the AI cars fall off the floor one
// by one, then (100 s in, well after the last one) drives straight into the magic box that the
// win raised at the centre.

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/EngineSystems.h"
#include "tests/game/arena/ArenaFixture.h"

#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace arenatest {
namespace {

class ArenaRunTest : public ArenaTest {};

std::string Line(const std::string& key) {
    for (const auto& [k, v] : Application::ReportLines())
        if (k == key) return v;
    return "(none)";
}

TEST_F(ArenaRunTest, TheScriptedPlayerStaysSafeWinsAndCollectsTheBox) {
    t.reset();
    const std::string data = testing::TempDir() + "/overtake-arena-run-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    ASSERT_TRUE(SettingsStore::Main().Open(data));
    World w;
    w.MakeCurrent();
    Random::InitState(1);
    EngineConfig config;
    config.inputScript = std::string(OVERTAKE_TEST_DATA_DIR) + "/arena/safe_win.json";
    EngineSystems::Install(w, config);
    SceneManager* scenes = w.GetSystem<SceneManager>();
    ASSERT_TRUE(scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
    std::string error;
    ASSERT_TRUE(scenes->LoadSceneNow("Arena", &error)) << error;
    ArenaHandler* match = ArenaHandler::Instance();
    PlayerHandler* player = w.FindWithTag("Player")->GetComponent<PlayerHandler>();
    for (int frame = 0; frame < 7500 && Time::timeScale() > 0.0f; ++frame) w.Step(0.02f);  // up to 150 s

    EXPECT_EQ(match->diedAICars, 4);
    EXPECT_TRUE(player->gameover);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_GE(player->totalCoins, 1000) << "the magic box paid";
    EXPECT_EQ(SettingsStore::Main().GetInt("PlayerCoins"), player->totalCoins);
    EXPECT_EQ(SettingsStore::Main().GetInt("TotalArenaPlays"), 1);

    // The summary: each elimination with its time, in order, then the win after the last one.
    double last = 0.0;
    for (int n = 1; n <= 4; ++n) {
        const std::string line = Line("arena elimination " + std::to_string(n));
        const size_t at = line.find(" out at ");
        ASSERT_NE(at, std::string::npos) << line;
        const double when = std::stod(line.substr(at + 8));
        EXPECT_GE(when, last) << line;
        last = when;
    }
    EXPECT_EQ(Line("arena outcome").rfind("won: last opponent out at ", 0), 0u) << Line("arena outcome");
    EXPECT_EQ(Line("arena plays"), "1");
    EXPECT_NE(Line("arena car contacts"), "0") << "the AI cars pushed each other";
    SettingsStore::Main().Close();
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace arenatest
