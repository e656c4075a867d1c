// The traffic car drivers on a flat road with real wheels: the speed cap and the obstacle ray,
// the crash with the player and the reset ahead of it, the overlap jump, the speed re-draw,
// the start push and the lights of both variants (Traffic/Sedan is variant 1,
// Traffic/Taxi variant 2).

#include "engine/physics/Collision.h"
#include "engine/render/Light.h"
#include "engine/render/TrailRenderer.h"
#include "game/world/TrafficCarController.h"
#include "game/world/TrafficCarController1.h"
#include "game/world/TrafficPooling.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>

using namespace engine;

namespace worldtest {
namespace {

class TrafficDriverTest : public WorldTest {
protected:
    /// A road, the player 300 m ahead (a crashed car stays crashed), lanes for the pool's jump,
    /// one car at z = 0.
    TrafficCarDriver* MakeCar(const std::string& templatePath = "Traffic/Sedan", Vector3 at = {0.0f, 0.6f, 0.0f}) {
        AddRoad();
        player = AddPlayer({0.0f, 0.0f, 300.0f});
        TrafficPooling::poss = {-3.0f, 0.0f, 3.0f};
        car = AddTrafficCar(templatePath, at);
        body = car->GetComponent<RigidBody>();
        driver = car->GetComponent<TrafficCarDriver>();
        Frames(1);  // first enabled: Start runs before the first physics step
        return driver;
    }
    /// A solid box on a layer, centred at a point (an obstacle or the player's car).
    SceneObject* AddBox(const char* name, Vector3 at, const char* layer) {
        SceneObject* o = world().CreateObject(name);
        o->SetLayer(Layer(layer));
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.0f};
        return o;
    }
    void ExpectWheels(float motor, float brake) {
        ASSERT_EQ(driver->wc.size(), 4u);
        for (const Ref<WheelCollider>& w : driver->wc) {
            EXPECT_FLOAT_EQ(w->motorTorque(), motor);
            EXPECT_FLOAT_EQ(w->brakeTorque(), brake);
        }
    }
    /// What the collision of the player's car delivers.
    void CrashWithPlayer() {
        Collision hit;
        hit.sceneObject = player;
        driver->OnCollisionEnter(hit);
    }

    SceneObject* player = nullptr;
    SceneObject* car = nullptr;
    RigidBody* body = nullptr;
    TrafficCarDriver* driver = nullptr;
};

TEST_F(TrafficDriverTest, AcceleratesOnlyStrictlyBelowTheCapWithNothingAhead) {
    struct Case {
        const char* name;
        float capOverSpeed;          // maximumSpeed − the car's speed value
        const char* obstacleLayer;   // a box 9 m ahead on this layer, or none
        float obstacleAhead;
        bool canControl;
        bool accelerates;
    } cases[] = {
        {"below the cap", 0.01f, nullptr, 0.0f, true, true},
        {"at the cap", 0.0f, nullptr, 0.0f, true, false},
        {"above the cap", -1.0f, nullptr, 0.0f, true, false},
        {"traffic car 9 m ahead", 10.0f, "TrafficCar", 9.0f, true, false},
        {"player's car 9 m ahead", 10.0f, "Vehicle", 9.0f, true, false},
        {"traffic car 11 m ahead", 10.0f, "TrafficCar", 11.0f, true, true},
        {"box 9 m ahead on a layer the ray does not see", 10.0f, "Default", 9.0f, true, true},
        {"out of control", 10.0f, nullptr, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        MakeCar();
        Frames(20);
        // The ray starts at the pivot: the obstacle's near face at the given distance.
        if (c.obstacleLayer) AddBox("Obstacle", car->transform().position() + Vector3{0.0f, 0.0f, c.obstacleAhead + 2.0f}, c.obstacleLayer);
        driver->canControl = c.canControl;
        driver->maximumSpeed = body->velocity().Magnitude() * 3.0f + c.capOverSpeed;
        driver->FixedUpdate();
        if (c.accelerates)
            ExpectWheels(driver->engineTorque, 0.0f);
        else
            ExpectWheels(0.0f, driver->brake);
    }
}

TEST_F(TrafficDriverTest, DrivesUpToItsCapAndHoldsThere) {
    MakeCar();
    RunGameSeconds(12.0);
    EXPECT_NEAR(driver->speed, driver->maximumSpeed, 3.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 1e-4f) << "the road-axis lock holds the lane";
    EXPECT_NEAR(car->transform().position().y, 0.6f, 1e-4f);
    for (const Ref<WheelCollider>& w : driver->wc) EXPECT_TRUE(w->isGrounded()) << "the wheels reach the road";
}

TEST_F(TrafficDriverTest, StartPushIsForwardForVariantOneAndBackwardForVariantTwo) {
    struct Case {
        const char* templatePath;
        float vz;  // m/s after the push, before the wheels have done much
    } cases[] = {{"Traffic/Sedan", 5.0f}, {"Traffic/Taxi", -5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        NewWorld();
        MakeCar(c.templatePath);
        EXPECT_NEAR(body->velocity().z, c.vz, 0.5f);
    }
}

TEST_F(TrafficDriverTest, VariantTwoWithItsOwnDefaultCapRollsAndThenBrakesEveryStep) {
    MakeCar("Traffic/Taxi");
    driver->maximumSpeed = driver->defMaximumSpeed = -50.0f;  // the constructor's cap
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        ExpectWheels(0.0f, driver->brake);
    }
    EXPECT_LT(body->velocity().Magnitude(), 1.0f) << "braked to a stand";
}

TEST_F(TrafficDriverTest, TheCrashReleasesTheLockAndTheResetComesMoreThan20AheadOfThePlayer) {
    struct Case {
        const char* name;
        float ahead;  // car z − player z when the next physics step runs
        bool reset;
    } cases[] = {{"20 ahead", 20.0f, false}, {"20.01 ahead", 20.01f, true}, {"far behind", -300.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        MakeCar();
        Frames(10);
        CrashWithPlayer();
        EXPECT_FALSE(driver->canControl);
        EXPECT_TRUE(driver->crashed);
        EXPECT_EQ(body->constraints, ConstraintsNone) << "the road-axis lock is off";
        for (const Ref<WheelCollider>& w : driver->wc) EXPECT_FLOAT_EQ(w->brakeTorque(), driver->brake);

        // Where the crash left it, or where the pool put it: lifted, turned, off its lane.
        car->transform().SetPositionAndRotation({0.4f, 2.0f, 300.0f + c.ahead}, Quaternion::Euler(20.0f, 70.0f, 5.0f));
        driver->FixedUpdate();
        EXPECT_NEAR(driver->dist, c.ahead, 1e-4f);
        if (!c.reset) {
            EXPECT_FALSE(driver->canControl);
            EXPECT_TRUE(driver->crashed);
            ExpectWheels(0.0f, driver->brake);
            continue;
        }
        EXPECT_TRUE(driver->canControl);
        EXPECT_FALSE(driver->crashed);
        const Vector3 p = car->transform().position();
        EXPECT_FLOAT_EQ(p.y, 0.6f) << "back at defY";
        EXPECT_FLOAT_EQ(p.x, 0.4f);
        EXPECT_LT(Quaternion::Angle(car->transform().rotation(), Quaternion::Identity()), 0.01f);
        for (const Ref<WheelCollider>& w : driver->wc) EXPECT_FLOAT_EQ(w->brakeTorque(), 0.0f);
    }
}

TEST_F(TrafficDriverTest, OnlyACollisionWithThePlayerCrashesTheCar) {
    MakeCar();
    // Another traffic car and a plain box run into it from behind: no crash.
    for (const char* layer : {"TrafficCar", "Default"}) {
        SceneObject* other = AddBox("Rammer", car->transform().position() + Vector3{0.0f, 0.0f, -3.4f}, layer);
        RigidBody* b = other->AddComponent<RigidBody>();
        b->useGravity = false;
        b->constraints = TrafficPooling::RoadAxisLock;
        b->SetVelocity({0.0f, 0.0f, 20.0f});
        Frames(15);
        EXPECT_TRUE(driver->canControl) << layer;
        world().DestroyImmediate(other);
        Frames(1);
    }
    // The player's car does.
    player->transform().SetPosition(car->transform().position() + Vector3{0.0f, 0.0f, -3.4f});
    player->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.0f};
    RigidBody* b = player->AddComponent<RigidBody>();
    b->useGravity = false;
    b->constraints = TrafficPooling::RoadAxisLock;
    b->SetVelocity({0.0f, 0.0f, 20.0f});
    Frames(15);
    EXPECT_FALSE(driver->canControl);
    EXPECT_TRUE(driver->crashed);
    EXPECT_EQ(body->constraints, ConstraintsNone);
}

TEST_F(TrafficDriverTest, OverlappingAnotherTrafficCarJumps50To499AheadAndAgainWhileItStillOverlaps) {
    MakeCar();
    TrafficPooling::poss = {0.0f};  // one lane: every landing is in this lane
    const float before = car->transform().position().z;
    SceneObject* other = AddTrafficCar("Traffic/Sedan", car->transform().position() + Vector3{0.0f, 0.0f, 3.0f});
    Frames(1);
    const float afterCar = car->transform().position().z, afterOther = other->transform().position().z;
    // Each contact of the step is a jump of 50..499 (trigger against body, cabin and trigger).
    const float jumped = std::max(afterCar - before, afterOther - (before + 3.0f));
    EXPECT_GE(jumped, 50.0f) << "at least one of them jumped ahead of itself";
    EXPECT_FLOAT_EQ((afterCar - before >= 50.0f ? car : other)->transform().position().x, 0.0f);

    // Landing on a third car: it jumps again on the next step.
    SceneObject* mover = afterCar - before >= 50.0f ? car : other;
    const float landed = mover->transform().position().z;
    AddTrafficCar("Traffic/Sedan", mover->transform().position() + Vector3{0.0f, 0.0f, 1.0f});
    Frames(2);
    EXPECT_GE(mover->transform().position().z - landed, 49.0f);
}

TEST_F(TrafficDriverTest, TheCapIsReDrawnEveryFiveSecondsWithinTenOfTheFirstCap) {
    MakeCar();
    const float first = driver->maximumSpeed;
    EXPECT_FLOAT_EQ(driver->defMaximumSpeed, first);
    RunGameSeconds(4.9);
    EXPECT_FLOAT_EQ(driver->maximumSpeed, first) << "not before 5 s";
    std::vector<float> caps;
    for (int i = 0; i < 12; ++i) {
        RunGameSeconds(5.0);
        caps.push_back(driver->maximumSpeed);
        EXPECT_GE(driver->maximumSpeed, first - 10.0f);
        EXPECT_LE(driver->maximumSpeed, first + 10.0f);
    }
    EXPECT_GT(*std::max_element(caps.begin(), caps.end()) - *std::min_element(caps.begin(), caps.end()), 2.0f);
    EXPECT_FLOAT_EQ(driver->defMaximumSpeed, first) << "the centre stays";
}

TEST_F(TrafficDriverTest, BrakeLightsFollowNightModeOnly) {
    struct Case {
        const char* templatePath;
        bool night;
        float intensity;  // of every "Brake Light"
        bool trail;
    } cases[] = {
        {"Traffic/Sedan", false, 0.3f, false},       // the template's own level
        {"Traffic/Night/Sedan", true, 1.35f, true},  // variant 1
        {"Traffic/Taxi", false, 0.3f, false},
        {"Traffic/Night/Taxi", true, 0.35f, true},   // variant 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        NewWorld();
        MakeCar(c.templatePath);
        EXPECT_EQ(driver->nightMode, c.night);
        ASSERT_EQ(driver->brakeLights.size(), 2u);
        EXPECT_EQ(driver->signalLights.size(), 4u);
        Frames(30);  // braking or not, the lights stay
        for (const Ref<Light>& light : driver->brakeLights) {
            EXPECT_TRUE(light->enabled());
            EXPECT_FLOAT_EQ(light->intensity, c.intensity);
            EXPECT_EQ(light->GetComponent<TrailRenderer>()->enabled(), c.trail);
        }
    }
}

TEST_F(TrafficDriverTest, HazardLightsSwellInEvenHalfSecondsOrBlinkByVariant) {
    // Game time advances 0.02 s a frame; the half-second parity is ⌊2t⌋ mod 2.
    auto advanceTo = [&](double t) { RunGameSeconds(t - Time::timeAsDouble()); };
    auto level = [&] { return driver->signalLights.front()->intensity; };
    struct Case {
        const char* templatePath;
        bool blinks;
    } cases[] = {{"Traffic/Sedan", false}, {"Traffic/Taxi", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        NewWorld();
        MakeCar(c.templatePath);
        for (const Ref<Light>& light : driver->signalLights) light->intensity = 0.5f;
        advanceTo(1.1);  // in control, an even half-second
        EXPECT_FLOAT_EQ(level(), c.blinks ? 0.0f : 0.5f) << "variant 2 holds them at 0, variant 1 leaves them";

        for (const Ref<Light>& light : driver->signalLights) light->intensity = 1.0f;
        CrashWithPlayer();
        advanceTo(2.52);  // through [2.0, 2.5), even, into the odd half
        const float even = level();
        EXPECT_GT(even, 1.0f);
        advanceTo(2.92);  // still [2.5, 3.0): odd
        if (c.blinks)
            EXPECT_LT(level(), even * 0.5f) << "fades towards 0";
        else
            EXPECT_FLOAT_EQ(level(), even) << "holds";
        advanceTo(3.4);
        EXPECT_GT(level(), c.blinks ? 2.5f : even) << "swells again";

        // Back in control: variant 1 keeps what it reached, variant 2 goes dark.
        const float reached = level();
        driver->canControl = true;
        advanceTo(4.3);
        EXPECT_FLOAT_EQ(level(), c.blinks ? 0.0f : reached);
    }
}

}  // namespace
}  // namespace worldtest
