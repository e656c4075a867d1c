// The driving scene with the run on top (assets/scenes/DrivingRange.json): the real
// spawned car (the spawner gives it its run), the HUD template and the pickup line.

#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;

namespace runtest {
namespace {

class DrivingRangeRunTest : public RunTest {};

TEST_F(DrivingRangeRunTest, TheCarCollectsTheCoinsAndBatteriesOnItsLine) {
    NewWorld();
    LogCapture log;
    ASSERT_TRUE(t->LoadSceneFile(std::string(OVERTAKE_ASSETS_DIR) + "/scenes/DrivingRange.json", "DrivingRange"));
    car = t->world().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    run = car->GetComponent<PlayerHandler>();
    ASSERT_NE(run, nullptr);
    hud = MenuHandlerGameplay::Instance();
    ASSERT_NE(hud, nullptr);
    body = car->GetComponent<RigidBody>();

    // Towed straight along the track at 10 m/s (a speed value of 30: no over-speed bonus).
    for (int frame = 0; frame < 1000 && car->transform().position().z < 240.0f; ++frame) {
        Vector3 v = body->velocity();
        body->SetVelocity({0.0f, v.y, 10.0f});
        Frame();
    }
    Frame();
    // On the line x = 0: 50, 25, 500 and 100 coins and the three batteries.
    EXPECT_EQ(run->totalCoins, 675);
    EXPECT_EQ(hud->totalPointsLabel->text, "675");
    for (const char* battery : {"Pickups/Battery 1", "Pickups/Battery 2", "Pickups/Battery 3"})
        EXPECT_EQ(Find(battery), nullptr) << battery << " was collected";
    EXPECT_GT(run->totalEnergy, 95.0f) << "the batteries refilled what the drive used";
    EXPECT_FALSE(run->gameover);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace runtest
