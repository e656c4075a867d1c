// Siren lights: the two patterns at chosen game times (LightsSiren::Animate), the police
// traffic car's siren driven by the clock, and the horn button toggling a real car's horn.

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "game/world/ButtonSiren.h"
#include "game/world/LightsSiren.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>

using namespace engine;

namespace worldtest {
namespace {

// Checks siren lights by how Animate changes their intensity, and the horn by whether its sound
// plays. In the pattern tests Reset puts the lights at 1, Animate takes a chosen time and step,
// and Of reads the result as Up, Down or Held, so Reset has to come before each Animate judged
// this way. The police car tests use the lights wired in the templates, and the horn test goes
// from the button to the player's car and its sound.
enum Change { Up, Down, Held };

class SirenTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* o = world().CreateObject("Siren Car");
        siren = o->AddComponent<LightsSiren>();
        for (auto* group : {&siren->lightGroup1, &siren->lightGroup2, &siren->headLights})
            group->emplace_back(world().CreateObject("Light", &o->transform())->AddComponent<Light>());
        Reset();
    }
    // A light at 1 has room both ways: it rises towards 3 and fades towards 0.
    void Reset() {
        for (auto* group : {&siren->lightGroup1, &siren->lightGroup2, &siren->headLights}) group->front()->intensity = 1.0f;
    }
    // Exact comparison is right here: a light that Animate leaves alone is still exactly 1.
    static Change Of(const Ref<Light>& light) {
        if (light->intensity > 1.0f) return Up;
        if (light->intensity < 1.0f) return Down;
        return Held;
    }
    LightsSiren* siren = nullptr;
};

// The strobe results fit every third slot of 0.05 s: 42, 63 and 81 divide by 3, while 40, 62, 79
// and 160 do not, and there both groups dim. The parity of the second picks the group. Group 2 is
// left alone while group 1 strobes, but group 1 dims while group 2 strobes.
TEST_F(SirenTest, SirenPatternAtChosenTimes) {
    struct Case {
        double t;
        Change group1, group2, head;
    } cases[] = {
        {2.0, Down, Down, Down},    // even second, ⌊20t⌋ = 40: not a strobe slot
        {2.125, Up, Held, Down},    // ⌊20t⌋ = 42: group 1 strobes, group 2 holds
        {3.125, Down, Down, Down},  // odd second, ⌊20t⌋ = 62
        {3.175, Down, Up, Down},    // ⌊20t⌋ = 63: group 2 strobes
        {0.0, Up, Held, Up},        // head lights: the first tenth of every fourth second
        {0.099, Down, Down, Up},
        {0.1, Down, Down, Down},
        {3.95, Down, Down, Down},
        {4.05, Up, Held, Up},
        {4.1, Down, Down, Down},
        {8.0, Down, Down, Up},
    };
    siren->sirenOn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Reset();
        siren->Animate(c.t, 0.01f);
        EXPECT_EQ(Of(siren->lightGroup1.front()), c.group1);
        EXPECT_EQ(Of(siren->lightGroup2.front()), c.group2);
        EXPECT_EQ(Of(siren->headLights.front()), c.head);
    }
    // Up is fast (50 × Δt), down five times slower (10 × Δt).
    Reset();
    // 50 × 0.01 = 0.5, half the way from 1 to 3, so the light reaches 2.0.
    siren->Animate(2.125, 0.01f);
    EXPECT_FLOAT_EQ(siren->lightGroup1.front()->intensity, 1.0f + (3.0f - 1.0f) * 0.5f);
    Reset();
    // 10 × 0.01 = 0.1 of the way to 0 leaves 0.9; without the Reset it would start from 2.0.
    siren->Animate(2.0, 0.01f);
    EXPECT_FLOAT_EQ(siren->lightGroup1.front()->intensity, 1.0f * 0.9f);
}

// Group 1 alone flashes, and its cycle has a phase that changes nothing: it rises at 1.0, fades at
// 1.05 and holds at 1.1.
TEST_F(SirenTest, FlashPatternAndNeitherFlag) {
    struct Case {
        double t;
        Change group1;
    } cases[] = {{1.0, Up}, {1.05, Down}, {1.1, Held}, {2.0, Up}, {2.45, Down}};
    siren->flashLightsOn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Reset();
        siren->Animate(c.t, 0.01f);
        EXPECT_EQ(Of(siren->lightGroup1.front()), c.group1);
        EXPECT_EQ(Of(siren->lightGroup2.front()), Held);
    }
    siren->flashLightsOn = false;
    // The siren pattern would move lights at each of these times, so Held comes from the flags and
    // not from the moment.
    for (double t : {0.0, 2.125, 3.175, 4.05}) {
        Reset();
        siren->Animate(t, 0.02f);
        EXPECT_EQ(Of(siren->lightGroup1.front()), Held);
        EXPECT_EQ(Of(siren->lightGroup2.front()), Held);
        EXPECT_EQ(Of(siren->headLights.front()), Held);
    }
}

TEST_F(SirenTest, ThePoliceTrafficCarFlashesItsSirenFromTheClock) {
    SceneObject* police = AddTrafficCar("Traffic/Police", {0.0f, 0.6f, 0.0f});
    LightsSiren* own = police->GetComponent<LightsSiren>();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->lightGroup1.size(), 1u);
    EXPECT_EQ(own->lightGroup1.front()->name(), "Siren Red");
    EXPECT_EQ(own->lightGroup2.front()->name(), "Siren Blue");
    // Peaks are kept because the lights fade between strobes. At 0.02 s a frame the rise factor 50
    // × 0.02 is 1, so one strobe frame reaches 3.
    float peak1 = 0.0f, peak2 = 0.0f;
    for (int i = 0; i < 100; ++i) {  // 2 s: an even and an odd second
        Frames(1);
        peak1 = std::max(peak1, own->lightGroup1.front()->intensity);
        peak2 = std::max(peak2, own->lightGroup2.front()->intensity);
    }
    EXPECT_GT(peak1, 2.0f);
    EXPECT_GT(peak2, 2.0f);
}

TEST_F(SirenTest, ThePlayerPoliceCarFlashesItsRoofLights) {
    // Car5 (police) carries a LightsSiren wired to "Siren Red" and "Siren Blue" under
    // Lights/Sirens; the other nine cars carry none.
    SceneObject* car = world().Instantiate(*Resources::Load("PlayerVehicles/Car5"), {0.0f, 0.5f, 0.0f}, Quaternion::Identity());
    LightsSiren* own = car->GetComponent<LightsSiren>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->sirenOn);
    ASSERT_EQ(own->lightGroup1.size(), 1u);
    ASSERT_EQ(own->lightGroup2.size(), 1u);
    EXPECT_EQ(own->lightGroup1.front().Get(), car->transform().Find("Lights/Sirens/Siren Red")->sceneObject().GetComponent<Light>());
    EXPECT_EQ(own->lightGroup2.front().Get(), car->transform().Find("Lights/Sirens/Siren Blue")->sceneObject().GetComponent<Light>());
    // Group 1 rises to 3 at 2.125, then loses a fifth (10 × 0.02) at 3.175 and ends at 2.4; group
    // 2 rises to 3 in the second call.
    own->Animate(2.125, 0.02f);
    own->Animate(3.175, 0.02f);
    EXPECT_GT(own->lightGroup1.front()->intensity, 0.0f);
    EXPECT_GT(own->lightGroup2.front()->intensity, 0.0f);
    for (int i = 1; i <= 10; ++i) {
        if (i == 5) continue;
        const std::string path = "PlayerVehicles/Car" + std::to_string(i);
        SceneObject* other = world().Instantiate(*Resources::Load(path), {3.0f * i, 0.5f, 0.0f}, Quaternion::Identity());
        EXPECT_EQ(other->GetComponent<LightsSiren>(), nullptr) << path;
    }
}

class HornTest : public WorldTest {};

TEST_F(HornTest, TheHornButtonTogglesThePlayersHorn) {
    AddRoad();
    SceneObject* car = world().Instantiate(*Resources::Load("PlayerVehicles/Car1"), {0.0f, 0.1f, 0.0f}, Quaternion::Identity());
    ButtonSiren* button = world().CreateObject("Horn")->AddComponent<ButtonSiren>();
    Frames(2);  // the car makes its sound sources when it starts
    // The lookup has to follow the frames above, as the sound object exists only once the car has
    // started.
    SceneObject* hornObject = world().Find("hornSound");
    AudioSource* horn = hornObject ? hornObject->GetComponent<AudioSource>() : car->GetComponentInChildren<AudioSource>();
    ASSERT_NE(hornObject, nullptr);
    ASSERT_NE(horn, nullptr);
    EXPECT_FALSE(horn->isPlaying());
    button->Horn();
    EXPECT_EQ(button->playerCar.Get(), car) << "found by its tag on first use";
    // The sound is checked one frame after each press, which gives the car a step to act on it.
    Frames(1);
    EXPECT_TRUE(horn->isPlaying());
    button->Horn();
    Frames(1);
    EXPECT_FALSE(horn->isPlaying());
}

TEST_F(HornTest, WithoutAPlayerTheButtonDoesNothing) {
    ButtonSiren* button = world().CreateObject("Horn")->AddComponent<ButtonSiren>();
    // There is no player's car to find here, so playerCar stays empty and the press has to end
    // without using it.
    button->Horn();
    EXPECT_FALSE(button->playerCar);
}

}  // namespace
}  // namespace worldtest
