// Near misses: the side sensors seen through real ray casts against traffic-car boxes that the
// floating player car drives past at 17 m/s. The speed value the rule compares is the
// controller's, set by the test.

#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "game/setup/SavedKeys.h"
#include "tests/game/run/RunFixture.h"

#include <cmath>

using namespace engine;

namespace runtest {
namespace {

class NearMissTest : public RunTest {
protected:
    struct Jump {
        int coins;
        std::vector<std::string> labels;  // labels alive in the frame the coins rose
    };
    /// Drives the car along +z for `seconds` of game time; every rise of the coins, with the labels of that frame.
    std::vector<Jump> DrivePast(float seconds, float velocity = 17.0f) {
        body->SetVelocity({0.0f, 0.0f, velocity});
        std::vector<Jump> jumps;
        int coins = run->totalCoins;
        double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            size_t labelsBefore = Labels().size();
            Frame();
            if (run->totalCoins != coins) {
                std::vector<std::string> fresh = Labels();
                fresh.erase(fresh.begin(), fresh.begin() + static_cast<long>(std::min(labelsBefore, fresh.size())));
                jumps.push_back({run->totalCoins - coins, fresh});
                coins = run->totalCoins;
            }
        }
        return jumps;
    }
};

// Player pivot at (0, 0.6, z); its box is 1.8 wide. A traffic box centred 2.2 m to a side
// has its near face 1.3 m out: the angled ray (1.5 m, 15° down) sees it, the level one (1 m) not.
constexpr float Side = 2.2f;

TEST_F(NearMissTest, PassingTrafficScoresWhenFasterThanFifty) {
    struct Car {
        float x, z;
    };
    struct Case {
        const char* name;
        std::vector<Car> cars;
        float speedValue;
        std::vector<int> jumps;  // coins of each rise
        std::vector<size_t> labels;
    } cases[] = {
        {"left, at 51", {{-Side, 10.0f}}, 51.0f, {100}, {1}},
        {"left, at exactly 50", {{-Side, 10.0f}}, 50.0f, {}, {}},
        {"right, at 51", {{Side, 10.0f}}, 51.0f, {100}, {1}},
        {"two on one side back to back", {{-Side, 10.0f}, {-Side, 14.0f}}, 51.0f, {100}, {1}},
        {"both sides in one frame", {{-Side, 10.0f}, {Side, 10.0f}}, 51.0f, {200}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        int n = 0;
        for (const Car& traffic : c.cars) AddBox("Traffic" + std::to_string(n++), {traffic.x, 0.6f, traffic.z});
        controller->speed = c.speedValue;
        std::vector<Jump> jumps = DrivePast(2.0f);
        ASSERT_EQ(jumps.size(), c.jumps.size());
        for (size_t i = 0; i < jumps.size(); ++i) {
            EXPECT_EQ(jumps[i].coins, c.jumps[i]);
            EXPECT_EQ(jumps[i].labels.size(), c.labels[i]);
            for (const std::string& label : jumps[i].labels) EXPECT_EQ(label, "100");
        }
        EXPECT_EQ(run->nearMisses, run->totalCoins / 100);
        EXPECT_FALSE(run->currentTrafficCarNameLeft.has_value()) << "cleared after the car left the sensor";
        EXPECT_FALSE(run->currentTrafficCarNameRight.has_value());
    }
}

TEST_F(NearMissTest, ANearMissPlaysOneOfTheClipsAtARandomPitchAndItsLabelGoesAfterASecond) {
    StartRun();
    AddBox("Traffic", {-Side, 0.6f, 10.0f});
    controller->speed = 60.0f;
    ASSERT_EQ(DrivePast(1.0f).size(), 1u);
    AudioSource* sound = Find("NearMissSound")->GetComponent<AudioSource>();
    EXPECT_TRUE(sound->isPlaying());
    ASSERT_TRUE(sound->clip);
    EXPECT_TRUE(sound->clip->name() == "NearMiss" || sound->clip->name() == "NearMiss2") << sound->clip->name();
    EXPECT_GE(sound->pitch, 0.85f);
    EXPECT_LE(sound->pitch, 1.0f);
    EXPECT_EQ(sound->volume, 0.25f);
    EXPECT_EQ(sound->spatialBlend, 0.0f);
    EXPECT_EQ(sound->transform().parent(), &car->transform());
    RunGameSeconds(1.1f);
    EXPECT_TRUE(Labels().empty()) << "SelfDestroy removes the label after 1 s";
}

TEST_F(NearMissTest, ACarSeenByTheLevelRayAloneCountsLikeAnyOther) {
    StartRun();
    // A thin box 0.95 m out whose bottom is above the angled ray there (0.25 m below the pivot).
    AddBox("Low", {-1.05f, 0.7f, 10.0f}, {0.2f, 0.6f, 4.0f});
    RaycastHit hit;
    Vector3 beside{0.0f, 0.6f, 10.0f};
    const float c15 = std::cos(15.0f * Mathf::Deg2Rad), s15 = std::sin(15.0f * Mathf::Deg2Rad);
    ASSERT_FALSE(Physics::Raycast(beside, {-c15, -s15, 0.0f}, hit, 1.5f, run->trafficCarsLayer)) << "angled ray misses";
    ASSERT_TRUE(Physics::Raycast(beside, {-1.0f, 0.0f, 0.0f}, hit, 1.0f, run->trafficCarsLayer)) << "level ray hits";

    controller->speed = 51.0f;
    std::vector<Jump> jumps = DrivePast(2.0f);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].coins, 100);
}

TEST_F(NearMissTest, AStandingCarBesideScoresOnlyWhenThePlayerDrivesOnPastIt) {
    StartRun();
    AddBox("Parked", {Side, 0.6f, 0.0f});
    controller->speed = 51.0f;
    body->SetVelocity(Vector3::Zero());
    RunGameSeconds(1.0f);
    EXPECT_EQ(run->totalCoins, 0);
    EXPECT_TRUE(run->currentTrafficCarNameRight.has_value()) << "held while it stays in the sensor";
    std::vector<Jump> jumps = DrivePast(1.0f);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].coins, 100);
}

TEST_F(NearMissTest, SensorsSeeOnlyTheTrafficLayerAndRestWhileTheCarCannotBeControlled) {
    struct Case {
        const char* name;
        const char* layer;
        bool canControl;
        GameType type;
    } cases[] = {
        {"a box on another layer", "Default", true, GameType::highwayMode},
        {"controller switched off", "TrafficCar", false, GameType::highwayMode},
        {"free roam", "TrafficCar", true, GameType::freeRoamMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun(c.type);
        AddBox("Traffic", {-Side, 0.6f, 10.0f}, {1.8f, 1.2f, 4.0f}, c.layer);
        if (controller) {
            controller->speed = 51.0f;
            controller->canControl = c.canControl;
        }
        EXPECT_TRUE(DrivePast(2.0f).empty());
        EXPECT_EQ(run->nearMisses, 0);
    }
}

// A near miss is felt (a light pulse) unless vibration is off, and with the colour-safe HUD its
// floating points say what they are for.
TEST_F(NearMissTest, ANearMissVibratesAndTheColourSafeLabelNamesIt) {
    struct Case {
        const char* name;
        int haptics;     // stored "Haptics"; -1: never set (on)
        int colourSafe;  // stored "ColourSafeHud"
        size_t pulses;
        const char* label;
    } cases[] = {
        {"defaults", -1, 0, 1, "100"},
        {"vibration off", 0, 0, 0, "100"},
        {"colour-safe", 1, 1, 1, "NEAR MISS\n+100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        SettingsStore& store = SettingsStore::Main();
        if (c.haptics >= 0) store.SetInt(SavedKey::Haptics, c.haptics);
        store.SetInt(SavedKey::ColourSafeHud, c.colourSafe);
        Haptics::ClearRequests();
        AddBox("Traffic", {-Side, 0.6f, 10.0f});
        controller->speed = 51.0f;
        std::vector<Jump> jumps = DrivePast(2.0f);
        ASSERT_EQ(jumps.size(), 1u);
        EXPECT_EQ(jumps[0].labels, std::vector<std::string>{c.label});
        ASSERT_EQ(Haptics::Requests().size(), c.pulses);
        if (c.pulses) EXPECT_LT(Haptics::Requests()[0].strength, 1.0f) << "lighter than a crash";
    }
}

}  // namespace
}  // namespace runtest
