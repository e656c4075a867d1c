// The arena match on the arena scene (assets/scenes/Arena.json): the spawn, the intro and its
// reveal, the skip, the count of eliminations and the win, the scoreboard, the magic box.
// Frames are 0.02 s real at the scene's time scale 1.2: 0.024 s of game time each.

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/app/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/arena/AINameTag.h"
#include "game/arena/MagicBox.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/game/arena/ArenaFixture.h"

#include <set>

using namespace engine;

namespace arenatest {
namespace {

class ArenaMatchTest : public ArenaTest {
protected:
    VehicleCamera* Chase() { return world().FindWithTag("MainCamera")->GetComponent<VehicleCamera>(); }
    /// Everything the reveal switches on is on, and the intro camera is off.
    bool Revealed() {
        bool aiLive = true;
        for (size_t i = 0; i < arena->allAiCars.size(); ++i) aiLive = aiLive && Driver(i)->canControl;
        return aiLive && controller->canControl && Chase()->enabled() && arena->controllerHUD->activeSelf() &&
               arena->gameplayCamera->sceneObject().activeSelf() && !arena->introCamera->sceneObject().activeSelf();
    }
    /// Runs frames until the reveal; the game time of the revealing frame.
    double RunToReveal() {
        for (int frame = 0; frame < 1000; ++frame) {
            Frames(1);
            if (Revealed()) return Now();
        }
        ADD_FAILURE() << "no reveal";
        return 0.0;
    }
};

TEST_F(ArenaMatchTest, TheSpawnFreezesEverybodyOnShuffledPointsFacingTheIntroCamera) {
    LogCapture log;
    LoadArena();
    ASSERT_EQ(arena->allAiCars.size(), 4u);
    std::set<std::string> names;
    for (size_t i = 0; i < arena->allAiCars.size(); ++i) {
        AICarDriver* driver = Driver(i);
        EXPECT_FALSE(driver->canControl);
        EXPECT_EQ(driver->AIIndex, static_cast<int>(i));
        EXPECT_EQ(arena->AIBoardLabels[i]->text, driver->AIName);
        EXPECT_NE(driver->waypoint.Get(), nullptr);
        names.insert(driver->AIName);
        // On the spawn point that the shuffle put at index i.
        EXPECT_LT(Vector3::Distance(arena->allAiCars[i]->transform().position(), arena->aiSpawn[i]->position()), 1e-3f);
    }
    EXPECT_EQ(names.size(), 4u) << "four different opponents";
    EXPECT_FALSE(controller->canControl);
    EXPECT_FALSE(Chase()->enabled());
    EXPECT_FALSE(arena->gameplayCamera->sceneObject().activeSelf());
    ASSERT_EQ(arena->nametags.size(), 4u);
    for (auto& tag : arena->nametags) EXPECT_EQ(tag->cam.Get(), &arena->introCamera->transform());
    EXPECT_EQ(SettingsStore::Main().GetInt("TotalArenaPlays"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    // Over a few seeds the shuffle gives other orders, and the first draw of a target
    // sometimes gives a car itself (its driver draws again when it starts).
    std::set<std::string> orders;
    int selfTargets = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        NewWorld();
        Random::InitState(seed);
        LoadArena();
        std::string order;
        for (size_t i = 0; i < arena->allAiCars.size(); ++i) {
            order += arena->aiSpawn[i]->sceneObject().name() + ",";
            selfTargets += Driver(i)->waypoint.Get() == &arena->allAiCars[i]->transform();
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 6u);
    EXPECT_GT(selfTargets, 0);
}

TEST_F(ArenaMatchTest, TheMatchSetsUpTheSameWhenTheMenuLoadsTheArenaInTheBackground) {
    LogCapture log;
    auto loading = SceneManager::LoadSceneAsync("Arena");
    ASSERT_TRUE(loading);
    for (int frame = 0; frame < 50 && SceneManager::GetActiveScene().name != "Arena"; ++frame) Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Arena");
    arena = ArenaHandler::Instance();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->allAiCars.size(), 4u);
    EXPECT_NE(arena->playerCar.Get(), nullptr);
    RunGameSeconds(6.0);
    EXPECT_TRUE(Driver(0)->canControl);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ArenaMatchTest, TheControlsComeOnCountDownSecondsAfterTheFirstFramePlusOneFrame) {
    LoadArena();
    Frames(1);
    const double hidden = Now();  // the countdown waits from the end of the first frame
    EXPECT_FALSE(arena->controllerHUD->activeSelf());
    EXPECT_FALSE(Revealed());
    const double revealedAt = RunToReveal();
    EXPECT_GE(revealedAt, hidden + arena->countDownTimer - 1e-6);
    EXPECT_LT(revealedAt, hidden + arena->countDownTimer + 0.024 + 1e-6) << "within one frame";
    for (auto& tag : arena->nametags) EXPECT_EQ(tag->cam.Get(), &arena->gameplayCamera->transform());
}

TEST_F(ArenaMatchTest, SkipRevealsAtOnceAndTheTimerRevealsAgain) {
    struct Case {
        const char* name;
        int framesBefore;  ///< frames run before the skip (0: within the very first frame)
    };
    for (const Case& c : {Case{"first frame", 0}, Case{"after two seconds", 84}}) {
        SCOPED_TRACE(c.name);
        NewWorld();
        LoadArena();
        Frames(c.framesBefore);
        // The skip button: its click hides the button and skips the intro.
        SceneObject* skip = world().Find("Arena Canvas/Skip");
        ASSERT_NE(skip, nullptr);
        skip->GetComponent<Button>()->Click();
        EXPECT_FALSE(skip->activeSelf());
        EXPECT_TRUE(Revealed());

        Frames(1);
        if (c.framesBefore == 0) {
            // The intro's first step still hides the controls; the rest stays revealed.
            EXPECT_FALSE(arena->controllerHUD->activeSelf());
            EXPECT_TRUE(controller->canControl);
        } else {
            EXPECT_TRUE(Revealed());
            Chase()->SetEnabled(false);  // switched off in between: the timer's reveal switches it on again
            arena->gameplayCamera->sceneObject().SetActive(false);
        }
        RunGameSeconds(5.0);
        EXPECT_TRUE(Revealed());
    }
}

TEST_F(ArenaMatchTest, TheReportThatMatchesTheTemplateCountSendsTheWinAndNoOtherDoes) {
    struct Case {
        const char* name;
        int templates;
        int winningReport;  ///< 0: no report wins
    };
    for (const Case& c : {Case{"four opponents", 4, 4}, Case{"three opponents", 3, 3}, Case{"no opponents", 0, 0}}) {
        SCOPED_TRACE(c.name);
        NewWorld();
        LoadArena([&](nlohmann::json& scene) {
            auto& list = ArenaEntry(scene)["aiCar"];
            list.erase(list.begin() + c.templates, list.end());
        });
        ASSERT_EQ(arena->allAiCars.size(), static_cast<size_t>(c.templates));
        RunGameSeconds(6.0);
        for (int report = 1; report <= 6; ++report) {
            engine::SendMessage(arena->sceneObject(), "LevelProgress");
            // The win sequence holds the car in place at once.
            EXPECT_EQ(body->isKinematic, report == c.winningReport) << "report " << report;
            if (report == c.winningReport) {
                RunGameSeconds(4.0);
                EXPECT_FALSE(body->isKinematic) << "the win sequence let the car go after 3.5 s";
            }
        }
        EXPECT_EQ(arena->diedAICars, 6);
        EXPECT_FALSE(run->gameover) << "a win does not end the run";
    }
}

TEST_F(ArenaMatchTest, AnOpponentInTheDeadZoneTurnsItsOwnScoreboardLineRed) {
    LogCapture log;
    LoadArena();
    RunGameSeconds(6.0);
    std::vector<Color> before;
    for (auto& label : arena->AIBoardLabels) before.push_back(label->color);
    SceneObject* victim = arena->allAiCars[2].Get();
    victim->transform().SetPosition({0.0f, -8.0f, 0.0f});  // inside the dead zone under the floor
    Frames(2);
    EXPECT_FALSE(victim->activeSelf());
    EXPECT_EQ(arena->diedAICars, 1);
    for (size_t i = 0; i < arena->AIBoardLabels.size(); ++i) {
        const Color expected = i == 2 ? Color(1.0f, 0.0f, 0.0f, 1.0f) : before[i];
        const Color got = arena->AIBoardLabels[i]->color;
        EXPECT_TRUE(got.r == expected.r && got.g == expected.g && got.b == expected.b && got.a == expected.a) << "line " << i;
    }
    EXPECT_FALSE(body->isKinematic) << "one elimination of four is no win";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ArenaMatchTest, MagicBoxBonusTable) {
    // luckyNumber -> bonus coins, at both ends of every band.
    const std::pair<int, int> rows[] = {{0, 1000},  {39, 1000},  {40, 2500},  {69, 2500},  {70, 5000},   {84, 5000},
                                        {85, 7500}, {91, 7500},  {92, 10000}, {96, 10000}, {97, 20000}, {99, 20000}};
    for (const auto& [number, coins] : rows) EXPECT_EQ(PlayerHandler::MagicBoxBonus(number), coins) << number;
}

TEST_F(ArenaMatchTest, TheWinRaisesTheBoxWhichPaysTheBonusShowsTheRunTotalAndEndsTheRunAsAWin) {
    LoadArena();
    SettingsStore::Main().SetInt("PlayerCoins", 123);
    RunGameSeconds(6.0);
    run->totalCoins = 400;
    engine::SendMessage(*car, "GameWin");
    SceneObject* intro = world().Find("Intro Camera");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(body->isKinematic);
    RunGameSeconds(4.0);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(intro->activeSelf());
    MagicBox* box = world().FindObjectOfType<MagicBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->platform->transform().position().y, 0.0f, 0.05f) << "the platform rose to the floor";

    // Into the box.
    car->transform().SetPositionAndRotation({0.0f, 0.3f, 0.0f}, Quaternion::Identity());
    Frames(2);
    EXPECT_TRUE(run->gameover);
    EXPECT_FALSE(box->sceneObject().activeSelf());
    const int bonus = run->totalCoins - 400;
    EXPECT_TRUE(bonus == 1000 || bonus == 2500 || bonus == 5000 || bonus == 7500 || bonus == 10000 || bonus == 20000)
        << bonus;
    EXPECT_FALSE(box->looseLabel->activeSelf());
    EXPECT_TRUE(box->winLabel->activeInHierarchy());
    EXPECT_EQ(world().Find("Arena Canvas/Prize/Total")->GetComponent<Text>()->text, std::to_string(run->totalCoins));

    RunGameSeconds(3.5);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(SettingsStore::Main().GetInt("PlayerCoins"), 123 + run->totalCoins);
    EXPECT_FALSE(MenuHandlerGameplay::Instance()->gameoverCanvas->activeSelf()) << "a win shows no game-over canvas";
}

}  // namespace
}  // namespace arenatest
