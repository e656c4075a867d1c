// Pickups (the templates under Pickups/, recognised by tag) and the crash rule with traffic.

#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "game/setup/SavedKeys.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;

namespace runtest {
namespace {

// Checks what the run does when the car meets a pickup, a dead zone or an obstacle. Objects are
// either handed straight to the run's trigger handler, which tests the rule without any driving,
// or placed in the car's path so that stepped physics makes the contact. Results are read from the
// run's coins, energy and game-over flag, the labels, the messages sent to the car, the store and
// the haptic requests. StartRun must come first, since it builds the world the helpers use.
class PickupsAndCrashTest : public RunTest {
protected:
    // A missing template is reported with EXPECT because ASSERT needs a void function; the test
    // then goes on with a null result.
    SceneObject* Pickup(const std::string& templatePath, Vector3 position) {
        TemplateRef pickup = Resources::Load(templatePath);
        EXPECT_TRUE(pickup) << templatePath;
        return pickup ? t->world().Instantiate(*pickup, position, Quaternion::Identity()) : nullptr;
    }
    // Calls the handler directly and steps no frame, so effects can be checked at once; the pickup
    // must be non-null and carry a Collider.
    void Touch(SceneObject* pickup) { run->OnTriggerEnter(*pickup->GetComponent<Collider>()); }
};

TEST_F(PickupsAndCrashTest, CoinPickupsAddTheirValueShowItAndDisappear) {
    struct Case {
        const char* tag;
        int coins;
    } cases[] = {{"TwentyFiveCoins", 25}, {"FiftyCoins", 50}, {"HundredCoins", 100}, {"FiveHundredCoins", 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        StartRun();
        // At 50 m the coin is out of the car's reach, so only Touch can collect it.
        SceneObject* coin = Pickup(std::string("Pickups/") + c.tag, {0.0f, 0.6f, 50.0f});
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->tag(), c.tag);
        ASSERT_TRUE(coin->GetComponent<Collider>()->isTrigger);
        Touch(coin);
        EXPECT_EQ(run->totalCoins, c.coins);
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(Labels(), std::vector<std::string>{std::to_string(c.coins)});
        EXPECT_NE(Find("Coin"), nullptr) << "the coin sound plays";
        EXPECT_FLOAT_EQ(run->totalEnergy, 100.0f);
    }
}

TEST_F(PickupsAndCrashTest, APickupSoundLastsItsClipInRealTimeAtTheGameplayTimeScale) {
    StartRun();
    Frame();
    ASSERT_FLOAT_EQ(Time::timeScale(), 1.2f);
    Touch(Pickup("Pickups/FiftyCoins", {0.0f, 0.6f, 50.0f}));
    ASSERT_NE(Find("Coin"), nullptr);
    const float clipSeconds = Find("Coin")->GetComponent<AudioSource>()->clip->length();
    // For a 0.5 s clip this is 25 frames: the sound must exist after 23 and be gone after 27.
    // Timed in game time at scale 1.2 it would end after about 21, failing the first check.
    const int frames = static_cast<int>(clipSeconds / 0.02f);  // real time of the clip, in frames
    for (int i = 0; i < frames - 2; ++i) Frame();
    EXPECT_NE(Find("Coin"), nullptr) << "the clip is still playing";
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Find("Coin"), nullptr) << "the clip's object goes once it has played";
}

TEST_F(PickupsAndCrashTest, TheCarCollectsByDrivingThroughButNotAfterTheRunEnded) {
    struct Case {
        bool ended;
        int coins;
        bool pickupVisible;
    } cases[] = {{false, 500, false}, {true, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ended ? "after the end" : "running");
        StartRun();
        SceneObject* coin = Pickup("Pickups/FiveHundredCoins", {0.0f, 0.6f, 10.0f});
        SceneObject* battery = Pickup("Pickups/Battery", {0.0f, 0.6f, 16.0f});
        run->totalEnergy = 50.0f;
        if (c.ended) run->StartSequence("GameOver", Value(false));
        body->SetVelocity({0.0f, 0.0f, 10.0f});
        // 2.5 s at 10 m/s covers about 25 m, well past the battery at 16 m.
        RunGameSeconds(2.5f);
        EXPECT_EQ(run->totalCoins, c.coins);
        EXPECT_EQ(coin->activeSelf(), c.pickupVisible);
        EXPECT_EQ(battery->activeSelf(), c.pickupVisible);
        if (!c.ended) {
            // 50 + 35 = 85, which leaves up to 5 for energy spent on the way.
            EXPECT_GT(run->totalEnergy, 80.0f) << "the battery added 35";
        }
    }
}

TEST_F(PickupsAndCrashTest, RefillAfterTheEndRaisesEnergyButTheRunStaysOver) {
    StartRun();
    run->StartSequence("GameOver", Value(false));
    run->totalEnergy = 10.0f;
    run->IncreaseEnergyOnRewardedAdd();
    // 10 + 100: the refill is added without a cap at 100.
    EXPECT_FLOAT_EQ(run->totalEnergy, 110.0f);
    EXPECT_TRUE(run->gameover);
}

TEST_F(PickupsAndCrashTest, ADeadZoneEndsTheRunAsALossAndStillBanks) {
    StartRun(GameType::arenaMode);
    SceneObject* zone = AddBox("Zone", {0.0f, -5.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, "Default");
    zone->SetTag("DeadZone");
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    SceneObject* other = AddBox("Sign", {0.0f, -5.0f, 20.0f}, {1.0f, 1.0f, 1.0f}, "Default");
    other->SetTag("deadzone");  // tags compare exactly
    run->totalCoins = 75;
    // The wrongly cased tag goes first, while the run is still on; after the real zone the flag
    // would already be set.
    Touch(other);
    EXPECT_FALSE(run->gameover);
    Touch(zone);
    EXPECT_TRUE(run->gameover);
    EXPECT_EQ(Sent("DisableController"), 0) << "control stays until the sequence takes it";
    RunGameSeconds(0.3f);
    EXPECT_EQ(Sent("DisableController"), 1);
    EXPECT_EQ(store().GetInt("PlayerCoins"), 75);
    RunGameSeconds(3.1f);
    EXPECT_TRUE(hud->gameoverCanvas->activeSelf()) << "a loss";
}

TEST_F(PickupsAndCrashTest, OnlyAHardHitOnATrafficCarInHighwayModeEndsTheRun) {
    struct Case {
        const char* name;
        GameType type;
        const char* layer;
        float speed;  // m/s into a standing box
        bool ends;
    } cases[] = {
        {"4.9 m/s", GameType::highwayMode, "TrafficCar", 4.9f, false},
        {"5.0 m/s", GameType::highwayMode, "TrafficCar", 5.0f, true},
        {"free roam", GameType::freeRoamMode, "TrafficCar", 8.0f, false},
        {"arena", GameType::arenaMode, "TrafficCar", 8.0f, false},
        {"not a traffic car", GameType::highwayMode, "Default", 8.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun(c.type);
        AddBox("Obstacle", {0.0f, 0.6f, 5.0f}, {1.8f, 1.2f, 4.0f}, c.layer);  // rear face 1 m ahead
        body->SetVelocity({0.0f, 0.0f, c.speed});
        RunGameSeconds(1.0f);
        // Unblocked, even the slowest case would reach about 4.9 m, so this keeps the rows that
        // expect no crash from passing on a miss.
        EXPECT_LT(car->transform().position().z, 2.0f) << "the car did hit the box";
        EXPECT_EQ(run->gameover, c.ends);
        EXPECT_EQ(Sent("Crashed") > 0, c.ends);
    }
}

// A pickup gives a faint pulse and a crash a strong one, while vibration is on (the default).
TEST_F(PickupsAndCrashTest, PickupsAndCrashesVibrateWhileVibrationIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        StartRun();
        // Written after StartRun, because each run begins with a fresh store.
        if (!on) SettingsStore::Main().SetInt(SavedKey::Haptics, 0);
        Haptics::ClearRequests();
        Touch(Pickup("Pickups/FiftyCoins", {0.0f, 0.6f, 50.0f}));
        AddBox("Obstacle", {0.0f, 0.6f, 5.0f}, {1.8f, 1.2f, 4.0f}, "TrafficCar");
        body->SetVelocity({0.0f, 0.0f, 8.0f});
        RunGameSeconds(1.0f);
        // Proves the crash happened in the "off" case too, so zero pulses there come from the
        // setting.
        ASSERT_TRUE(run->gameover);
        const std::vector<Haptics::Pulse>& pulses = Haptics::Requests();
        ASSERT_EQ(pulses.size(), on ? 2u : 0u);
        if (on) EXPECT_LT(pulses[0].strength, pulses[1].strength) << "the pickup's is fainter than the crash's";
    }
}

}  // namespace
}  // namespace runtest
