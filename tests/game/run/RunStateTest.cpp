// The run's energy, battery watch, over-speed bonus and end sequence, on the run scene.

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/run/Soundtracks.h"
#include "game/setup/GameRules.h"
#include "tests/game/run/RunFixture.h"

#include <cmath>

using namespace engine;

namespace runtest {
namespace {

class RunStateTest : public RunTest {};

TEST_F(RunStateTest, BatteryWatchWarnsOnceBelowSevenNotAtSeven) {
    struct Case {
        float energy;
        int warnings;  // "EnableLowBattery" after a frame that drains nothing
    } cases[] = {
        {7.0f, 0},   // exactly 7: slow drain already, but no warning
        {6.99f, 1},  // below 7: one warning, then the watch ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        StartRun();
        run->totalEnergy = c.energy;
        Frame(0.0f);  // a frame of no time: the watch looks at the energy as set
        Frame(0.0f);
        EXPECT_FLOAT_EQ(run->totalEnergy, c.energy);
        EXPECT_EQ(Sent("EnableLowBattery"), c.warnings);
        EXPECT_EQ(Find("LowBattery") != nullptr, c.warnings == 1) << "the warning sound object";
        RunGameSeconds(0.5f);
        EXPECT_EQ(Sent("EnableLowBattery"), 1) << "once below 7, exactly one warning";
    }
}

TEST_F(RunStateTest, RefillsWhileTheEnergyIsUpKeepOneBatteryWatch) {
    StartRun();
    Frame();
    ASSERT_EQ(run->energyWatch().watches(), 1);
    for (int i = 0; i < 6; ++i) {  // batteries and a rewarded ad with the energy held up
        if (i == 3) run->IncreaseEnergyOnRewardedAdd();
        else run->OnTriggerEnter(*t->world().Instantiate(*Resources::Load("Pickups/Battery"), {0, 0.6f, 50}, {})->GetComponent<Collider>());
        Frame();
        EXPECT_EQ(run->energyWatch().watches(), 1) << "refill " << i;
    }
    run->totalEnergy = 5.0f;
    Frame(0.0f);
    EXPECT_EQ(Sent("EnableLowBattery"), 1) << "the one watch warns once";
    EXPECT_EQ(run->energyWatch().watches(), 0) << "and ends";
    run->OnTriggerEnter(*t->world().Instantiate(*Resources::Load("Pickups/Battery"), {0, 0.6f, 60}, {})->GetComponent<Collider>());
    EXPECT_EQ(run->energyWatch().watches(), 1) << "a refill after the warning watches again";
}

TEST_F(RunStateTest, EnergyDrainsWithSpeedAboveSevenAndWithTimeAtOrBelow) {
    struct Case {
        float energy;
        float velocity;  // m/s along +z
        float perSecond; // expected drain per second of game time
    } cases[] = {
        {100.0f, 0.0f, 0.0f},   // a standing car loses nothing
        {50.0f, 12.0f, 1.0f},   // 12 m/s: 1 per second
        {50.0f, 24.0f, 2.0f},
        {7.0f, 0.0f, 0.4f},     // at or below 7: 0.4 per second whatever the speed
        {7.0f, 30.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " energy at " << c.velocity << " m/s");
        StartRun();
        Frame();  // the scene starts (time scale 1.2)
        run->totalEnergy = c.energy;
        body->SetVelocity({0.0f, 0.0f, c.velocity});
        float elapsed = RunGameSeconds(1.0f);
        EXPECT_NEAR(run->totalEnergy, c.energy - c.perSecond * elapsed, 1e-3f);
    }
}

TEST_F(RunStateTest, FullToSevenTakesNinetyThreeTimesTwelveOverSpeedThenSevenToEmptyTakesSeventeenAndAHalf) {
    StartRun(GameType::freeRoamMode);
    const float v = 20.0f;  // m/s: 93 × 12 / 20 = 55.8 s of game time
    body->SetVelocity({0.0f, 0.0f, v});
    float toSeven = 0.0f, toEmpty = 0.0f, crossed = -1.0f;  // crossed: energy after the frame that went below 7
    for (int frame = 0; frame < 10000 && !run->gameover; ++frame) {
        bool above = run->totalEnergy > PlayerHandler::LowBatteryEnergy;
        Frame();
        (above ? toSeven : toEmpty) += Time::deltaTime();
        if (above && run->totalEnergy <= PlayerHandler::LowBatteryEnergy) crossed = run->totalEnergy;
    }
    const float frameTime = 0.02f * GameRules::GameplayTimeScale;
    EXPECT_NEAR(toSeven, 93.0f * 12.0f / v, frameTime);
    // 17.5 s from exactly 7; the frame that crossed 7 already took a little at the fast rate.
    EXPECT_NEAR(toEmpty, 17.5f - (7.0f - crossed) * 2.5f, frameTime);
    EXPECT_TRUE(run->gameover);
    EXPECT_FLOAT_EQ(run->totalEnergy, 0.0f);
    EXPECT_GE(Sent("DisableController"), 1);
}

TEST_F(RunStateTest, DisplayTickShowsEnergyAndPointsLabelFollowsCoins) {
    StartRun();
    run->totalEnergy = 42.0f;  // standing car: no drain
    run->totalCoins = 123;
    RunGameSeconds(0.3f);
    EXPECT_FLOAT_EQ(hud->totalEnergyBar->value(), 0.42f);
    EXPECT_EQ(hud->totalPointsLabel->text, "123");
}

TEST_F(RunStateTest, OverSpeedGrowsTenPerSecondAboveFiftyAndBanksOnceWhenTheSpeedDrops) {
    struct Case {
        GameType type;
        float velocity;  // m/s; speed value = 3 × this
        bool grows;
    } cases[] = {
        {GameType::highwayMode, 20.0f, true},
        {GameType::freeRoamMode, 20.0f, true},
        {GameType::arenaMode, 20.0f, false},            // the arena has no bonus
        {GameType::highwayMode, 50.0f / 3.0f, false},   // exactly 50 accumulates nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.velocity * 3.0f);
        StartRun(c.type);
        body->SetVelocity({0.0f, 0.0f, c.velocity});
        RunGameSeconds(0.5f);  // a display tick has measured the speed
        ASSERT_EQ(body->velocity().Magnitude() * 3.0f, c.velocity * 3.0f);
        float before = run->overSpeedCoins;
        float elapsed = RunGameSeconds(1.0f);
        if (!c.grows) {
            EXPECT_EQ(run->overSpeedCoins, 0.0f);
            EXPECT_EQ(run->totalCoins, 0);
            continue;
        }
        EXPECT_NEAR(run->overSpeedCoins - before, 10.0f * elapsed, 1e-3f);
        EXPECT_EQ(run->totalCoins, 0) << "nothing is banked while the spell lasts";
        // The bar shows the bonus in its value text and keeps its caption.
        Transform& bar = hud->overSpeedBar->transform();
        ASSERT_NE(bar.Find("Caption"), nullptr);
        ASSERT_NE(bar.Find("OverSpeedText"), nullptr);
        EXPECT_EQ(bar.Find("Caption")->sceneObject().GetComponent<Text>()->text, "OVER SPEED");
        const std::string shown = bar.Find("OverSpeedText")->sceneObject().GetComponent<Text>()->text;
        EXPECT_GE(std::stoi(shown), static_cast<int>(before)) << shown;
        EXPECT_NE(shown, "0");

        // Down to a speed value of 15: the next display tick banks the whole part once.
        body->SetVelocity({0.0f, 0.0f, 5.0f});
        float banked = 0.0f;  // the bonus as the banking frame began (it grows by one frame at most)
        for (int frame = 0; frame < 20 && run->totalCoins == 0; ++frame) {
            banked = run->overSpeedCoins;
            Frame();
        }
        EXPECT_NEAR(run->totalCoins, banked, 1.0f);
        EXPECT_GT(run->totalCoins, 0);
        EXPECT_EQ(run->overSpeedCoins, 0.0f) << "the banked bonus is emptied at once";
        Frame();
        EXPECT_EQ(run->overSpeedCoins, 0.0f) << "and the frame tick keeps it at 0";
        int coins = run->totalCoins;
        RunGameSeconds(1.0f);
        EXPECT_EQ(run->totalCoins, coins) << "later ticks bank 0";
    }
}

TEST_F(RunStateTest, EndBanksStoredPlusRunPlusBonusAfterAQuarterSecondAndShowsResultsAfterThreeMore) {
    StartRun();
    store().SetInt("PlayerCoins", 123);
    body->SetVelocity({0.0f, 0.0f, 20.0f});  // still faster than 50 at the last display tick
    RunGameSeconds(0.5f);
    size_t adsBefore = ads->calls.size();
    run->totalCoins = 400;
    run->overSpeedCoins = 7.9f;
    run->StartSequence("GameOver", Value(false));
    EXPECT_TRUE(run->gameover);

    RunGameSeconds(0.2f);
    EXPECT_EQ(store().GetInt("PlayerCoins"), 123) << "not before 0.25 s of game time";
    EXPECT_TRUE(hud->gameplayCanvas->activeSelf());
    RunGameSeconds(0.1f);
    EXPECT_EQ(store().GetInt("PlayerCoins"), 530);  // 123 + 400 + trunc(7.9)
    EXPECT_FALSE(hud->gameplayCanvas->activeSelf());
    EXPECT_EQ(Sent("DisableController"), 1);

    RunGameSeconds(2.85f);  // about 3.2 s since the end began
    EXPECT_FALSE(hud->gameoverCanvas->activeSelf());
    EXPECT_EQ(Time::timeScale(), GameRules::GameplayTimeScale);
    RunGameSeconds(0.1f);
    ASSERT_TRUE(hud->gameoverCanvas->activeSelf());
    EXPECT_EQ(HudPart("GameoverCanvas/Panel/Total")->GetComponent<Text>()->text, "407");  // trunc(7.9 + 400)
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(ads->Since(adsBefore),
              (std::vector<std::string>{"ShowAllInterstitialAds", "ShowAllBannerAds", "ShowCustomBannerNetA"}));

    // Frozen: only the music source stays on.
    for (AudioSource* source : t->world().FindObjectsOfType<AudioSource>())
        EXPECT_EQ(source->enabled(), source->GetComponent<Soundtracks>() != nullptr) << source->sceneObject().Path();
    EXPECT_TRUE(Soundtracks::Instance()->GetComponent<AudioSource>()->isPlaying());
    float z = car->transform().position().z;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(car->transform().position().z, z);
    EXPECT_EQ(store().GetInt("PlayerCoins"), 530);
}

TEST_F(RunStateTest, ABonusBankedByTheLastDisplayTickIsNotBankedAgainAtTheEnd) {
    StartRun();
    store().SetInt("PlayerCoins", 0);
    body->SetVelocity({0.0f, 0.0f, 20.0f});  // speed value 60
    RunGameSeconds(3.0f);
    run->totalCoins = 100;
    const int bonus = static_cast<int>(run->overSpeedCoins);
    ASSERT_GT(bonus, 20);
    // The car slows to a speed value of 15 as the run ends: no frame tick resets the bonus
    // any more, and the next display tick banks it.
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    run->StartSequence("GameOver", Value(false));
    RunGameSeconds(3.5f);
    EXPECT_EQ(run->totalCoins, 100 + bonus);
    EXPECT_EQ(store().GetInt("PlayerCoins"), 100 + bonus) << "banked once";
    EXPECT_EQ(HudPart("GameoverCanvas/Panel/Total")->GetComponent<Text>()->text, std::to_string(100 + bonus));
}

TEST_F(RunStateTest, BankingIsExactAtAnyBalanceAndSaturatesAtTheTop) {
    struct Case {
        int balance;
        int runCoins;
        float bonus;
        int banked;
    } cases[] = {
        {2147483000, 3124, 0.0f, 2147483647},   // past the top of the stored int: clamped, never wrapped
        {2147483647, 100, 12.5f, 2147483647},   // already at the top: stays there
        {16777217, 3124, 0.0f, 16780341},       // above 2^24 every coin counts (no float rounding)
        {100000000, 3123, 1.99f, 100003124},    // the bonus truncated on its own
        {0, 2147483647, 30.0f, 2147483647},     // run coins plus bonus past the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        StartRun();
        body->SetVelocity({0.0f, 0.0f, 20.0f});  // above 50: the display ticks bank no bonus of their own
        RunGameSeconds(0.2f);
        store().SetInt("PlayerCoins", c.balance);
        run->totalCoins = c.runCoins;
        run->overSpeedCoins = c.bonus;
        run->StartSequence("GameOver", Value(false));
        RunGameSeconds(0.3f);
        EXPECT_EQ(store().GetInt("PlayerCoins"), c.banked);
    }
}

TEST_F(RunStateTest, TwoEndTriggersCloseTogetherEndTheRunOnce) {
    StartRun();
    store().SetInt("PlayerCoins", 100);
    run->totalCoins = 50;
    // Energy runs out at once; half a second later the coasting car hits a traffic car.
    AddBox("Traffic", {0.0f, 0.6f, 8.0f});
    body->SetVelocity({0.0f, 0.0f, 8.0f});  // speed value 24: no over-speed bonus
    run->totalEnergy = 0.001f;
    size_t adsBefore = ads->calls.size();
    RunGameSeconds(5.0f);

    EXPECT_TRUE(run->gameover);
    EXPECT_GE(Sent("Crashed"), 1) << "the crash happened after the end began";
    EXPECT_EQ(store().GetInt("PlayerCoins"), 150) << "banked once";
    EXPECT_EQ(HudPart("GameoverCanvas/Panel/Total")->GetComponent<Text>()->text, "50");
    EXPECT_EQ(ads->Since(adsBefore),
              (std::vector<std::string>{"ShowAllInterstitialAds", "ShowAllBannerAds", "ShowCustomBannerNetA"}));
}

TEST_F(RunStateTest, AWinBanksFreezesAndAsksForAdsWithoutTheResultsScreen) {
    StartRun(GameType::arenaMode);
    store().SetInt("PlayerCoins", 10);
    run->totalCoins = 2500;
    size_t adsBefore = ads->calls.size();
    run->StartSequence("GameOver", Value(true));
    RunGameSeconds(3.5f);
    EXPECT_EQ(store().GetInt("PlayerCoins"), 2510);
    EXPECT_FALSE(hud->gameoverCanvas->activeSelf());
    EXPECT_FALSE(hud->gameplayCanvas->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(ads->Since(adsBefore).size(), 3u);
}

TEST_F(RunStateTest, RefillsRestoreTheBatteryAndRestartTheWatch) {
    struct Case {
        const char* name;
        bool pickup;   // a battery pickup, else a watched rewarded ad
        float atOnce;  // energy right after the refill from 90
    } cases[] = {
        {"battery pickup", true, 125.0f},
        {"rewarded ad", false, 190.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        run->totalEnergy = 5.0f;
        Frame(0.0f);
        ASSERT_EQ(Sent("EnableLowBattery"), 1);
        ASSERT_NE(Find("LowBattery"), nullptr) << "the warning is still sounding";

        run->totalEnergy = 90.0f;
        if (c.pickup) {
            SceneObject* battery = AddBox("Pickup", {0.0f, 0.6f, 50.0f}, {1.5f, 1.5f, 1.5f}, "Pickup");
            battery->SetTag("Battery");
            battery->GetComponent<BoxCollider>()->isTrigger = true;
            run->OnTriggerEnter(*battery->GetComponent<BoxCollider>());
            EXPECT_FALSE(battery->activeSelf()) << "the battery disappears";
        } else {
            run->IncreaseEnergyOnRewardedAdd();
        }
        EXPECT_FLOAT_EQ(run->totalEnergy, c.atOnce);
        Frame();
        EXPECT_FLOAT_EQ(run->totalEnergy, 100.0f) << "clamped by the next frame tick";
        EXPECT_EQ(Find("LowBattery"), nullptr) << "the warning sound is stopped";
        EXPECT_NE(Find("Battery"), nullptr) << "the battery sound plays";
        EXPECT_NE(Find("Engine Start AudioSource"), nullptr) << "the engine starts again";

        run->totalEnergy = 5.0f;
        Frame(0.0f);
        EXPECT_EQ(Sent("EnableLowBattery"), 2) << "the restarted watch warns at the next drop";
    }
}

}  // namespace
}  // namespace runtest
