// Whole arena matches on the real input path, as the headless run plays them
// (overtake --headless --scene Arena --seed N --input tests/data/arena/...): the engine's
// scripted input taps the screen and holds keys; the test only reads what a player sees.
//
// The win: fight_win.json (found by scripts/arena_fight_search.py for seed 1 at the normal
// level) taps SKIP, drives out of the garage and fights: it pushes opponents over the edges
// while they push each other, keeps its own car on the floor, drives into the magic box the
// win raised at the centre, and a second later taps the win panel's MAIN MENU. Its variants
// take PLAY AGAIN or the back key in place of that tap.

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/EngineSystems.h"
#include "tests/game/arena/ArenaFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace engine;

namespace arenatest {
namespace {

std::string Line(const std::string& key) {
    for (const auto& [k, v] : Application::ReportLines())
        if (k == key) return v;
    return "(none)";
}

class ArenaRunTest : public ArenaTest {
protected:
    /// Plays the Arena scene of the build list with `seed` and an input script for up to
    /// `seconds` of real (fixed-clock) time; `each` runs after every frame.
    void Play(uint64_t seed, const std::string& script, double seconds, const std::function<void(World&)>& each) {
        t.reset();
        data_ = testing::TempDir() + "/overtake-arena-run-" + std::to_string(::getpid());
        std::filesystem::remove_all(data_);
        ASSERT_TRUE(SettingsStore::Main().Open(data_));
        world_ = std::make_unique<World>();
        world_->MakeCurrent();
        Random::InitState(seed);
        EngineConfig config;
        config.inputScript = script;
        EngineSystems::Install(*world_, config);
        scenes_ = world_->GetSystem<SceneManager>();
        ASSERT_TRUE(scenes_->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
        std::string error;
        ASSERT_TRUE(scenes_->LoadSceneNow("Arena", &error)) << error;
        for (int frame = 0; frame < static_cast<int>(seconds * 50.0); ++frame) {
            world_->Step(0.02f);
            each(*world_);
        }
    }
    void TearDown() override {
        world_.reset();
        SettingsStore::Main().Close();
        std::filesystem::remove_all(data_);
        ArenaTest::TearDown();
    }
    std::unique_ptr<World> world_;
    SceneManager* scenes_ = nullptr;
    std::string data_;
};

TEST_F(ArenaRunTest, AWonMatchIsLeftFromItsWinPanel) {
    const std::string base = std::string(OVERTAKE_TEST_DATA_DIR) + "/arena/fight_win.json";
    const nlohmann::json recorded = nlohmann::json::parse(std::ifstream(base));
    const double tap = recorded.back()["t"].get<double>() - 0.1;  // the MAIN MENU tap: its last two events
    const std::string at = std::to_string(tap), release = std::to_string(tap + 0.1);
    struct Case {
        const char* name;
        std::string lastEvents;  ///< replaces the script's MAIN MENU tap
        const char* choice;      ///< the summary's "arena win panel"
        const char* scene;       ///< loaded after it
    };
    const Case cases[] = {
        {"MAIN MENU", "", "MAIN MENU", "MainMenu"},
        {"PLAY AGAIN",
         R"({"t": )" + at + R"(, "touch": 0, "phase": "down", "pos": [780, 335]}, {"t": )" + release +
             R"(, "touch": 0, "phase": "up", "pos": [780, 335]})",
         "PLAY AGAIN", "Arena"},
        {"the back key",
         R"({"t": )" + at + R"(, "key": "Escape", "down": true}, {"t": )" + release + R"(, "key": "Escape", "down": false})",
         "back key", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = base;
        if (!c.lastEvents.empty()) {
            nlohmann::json events = recorded;
            events.erase(events.end() - 2, events.end());
            for (auto& e : nlohmann::json::parse("[" + c.lastEvents + "]")) events.push_back(e);
            script = testing::TempDir() + "/arena-win-" + std::to_string(::getpid()) + ".json";
            std::ofstream(script) << events.dump();
        }
        bool frozenBeforeTheTap = false, panelShown = false;
        std::string outcome;
        Play(1, script, tap + 2.0, [&](World& w) {
            if (Time::realtimeSinceStartup() < tap - 0.1 && Time::timeScale() == 0.0f) {
                frozenBeforeTheTap = true;
                outcome = Line("arena outcome");
                SceneObject* prize = w.Find("Arena Canvas/Prize");
                panelShown = prize && prize->activeInHierarchy() && w.Find("Intro Camera") &&
                             w.Find("Intro Camera")->activeSelf();
            }
        });
        if (HasFatalFailure()) return;
        EXPECT_TRUE(frozenBeforeTheTap) << "the box was collected and the game froze";
        EXPECT_TRUE(panelShown) << "the win panel shows over the coins camera";
        EXPECT_EQ(outcome.rfind("won: last opponent out at ", 0), 0u) << outcome;
        EXPECT_EQ(Line("arena pushed out").find(" (0 by the player)"), std::string::npos)
            << "the player pushed opponents out: " << Line("arena pushed out");
        EXPECT_EQ(Line("arena win panel").rfind(std::string(c.choice) + " at ", 0), 0u) << Line("arena win panel");
        const auto& changes = scenes_->sceneChanges();
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes.back().name, c.scene);
        world_.reset();
        SettingsStore::Main().Close();
        std::filesystem::remove_all(data_);
    }
}

}  // namespace
}  // namespace arenatest
