// The arena's AI driver on a small world: a flat floor baked into a navigation mesh and one
// AI car from its template ("ArenaCars/Hornet"), with real Bullet and Detour. The world runs
// at time scale 1 with frames of 0.02 s, one physics step each.

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/arena/AICarDriver.h"
#include "game/arena/AICarRadar.h"
#include "game/arena/AIStuckRules.h"
#include "game/arena/AITargeting.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace arenatest {
namespace {

class AICarDriverTest : public worldtest::WorldTest {
protected:
    /// Floor (top at y = 0, 200 x 200 m, baked) and the car at the origin facing +z, at rest.
    void Build(Vector3 euler = {}) {
        SceneObject* floor = world().CreateObject("Floor");
        floor->SetLayer(Layer("Ground"));
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
        NavMeshSurface* surface = floor->AddComponent<NavMeshSurface>();
        surface->agentRadius = 1.0f;
        surface->cellSize = 0.5f;
        ASSERT_TRUE(NavMesh::Bake());
        TemplateRef original = Resources::Load("ArenaCars/Hornet");
        ASSERT_TRUE(original);
        car = world().Instantiate(*original, {0.0f, 0.6f, 0.0f}, Quaternion::Euler(euler));
        driver = car->GetComponent<AICarDriver>();
        ASSERT_NE(driver, nullptr);
    }
    /// A static block on the Default layer (the one the AI rays see), facing `direction` from
    /// the car's pivot with its near face `distance` metres away.
    SceneObject* Block(Vector3 direction, float distance, Vector3 size = {0.6f, 2.0f, 0.2f}) {
        SceneObject* block = world().CreateObject("Block");
        const Vector3 pivot = car->transform().position();
        block->transform().SetPositionAndRotation(pivot + direction * (distance + size.z / 2.0f),
                                                  Quaternion::LookRotation(direction));
        block->AddComponent<BoxCollider>()->size = size;
        return block;
    }
    static Vector3 Turned(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::Up()) * Vector3::Forward(); }
    /// A free root body somewhere on the floor (a candidate target of the AI car).
    SceneObject* RootBody(const char* name, Vector3 at) {
        SceneObject* o = world().CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
        o->AddComponent<RigidBody>();
        return o;
    }

    SceneObject* car = nullptr;
    AICarDriver* driver = nullptr;
};

TEST_F(AICarDriverTest, ObstacleRaysSteerAwayHarderTheNearerTheHit) {
    struct Case {
        const char* name;
        float turn;      ///< degrees from forward of the one block (positive: right)
        float distance;  ///< metres from the car's pivot
        float steer;     ///< expected newInputSteer
        bool hit;
    };
    const Case cases[] = {
        {"tight right at 5 m", +7.0f, 5.0f, -0.75f, true},
        {"tight left at 5 m", -7.0f, 5.0f, +0.75f, true},
        {"tight right at 20 m: the end of the ray", +7.0f, 19.999f, 0.0f, true},
        {"tight right beyond the ray", +7.0f, 20.5f, 0.0f, false},
        {"wide right at 10 m", +25.0f, 10.0f, -0.25f, true},
        {"wide left at 15 m", -25.0f, 15.0f, +0.125f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        Build();
        Block(Turned(c.turn), c.distance);
        Frames(1);
        EXPECT_EQ(driver->raycasting, c.hit);
        EXPECT_NEAR(driver->newInputSteer, c.steer, 2e-3f);
    }
}

TEST_F(AICarDriverTest, ThrottleNeverDropsBelowEightyFivePercent) {
    struct Case {
        const char* name;
        Vector3 target;
        float motor;
    };
    for (const Case& c : {Case{"target straight ahead", {0.0f, 0.6f, 40.0f}, 1.0f},
                          Case{"target behind", {0.0f, 0.6f, -40.0f}, 0.85f}}) {
        SCOPED_TRACE(c.name);
        NewWorld();
        Build();
        SceneObject* marker = world().CreateObject("Marker");
        marker->transform().SetPosition(c.target);
        Frames(1);
        driver->waypoint = &marker->transform();
        Frames(15);
        EXPECT_GT(driver->navigator()->desiredVelocity().Magnitude(), 0.9f) << "the agent has a way";
        EXPECT_NEAR(driver->motorInput, c.motor, 0.01f);
    }
}

TEST_F(AICarDriverTest, ACarSquareOnAtAWallBacksOffTurnedInsteadOfShuttling) {
    Build();
    // A wall across the car's nose and a target straight through it: the car pushes and stays
    // at speed 0; both its rays hit alike, so they cancel.
    Block(Vector3::Forward(), 2.0f, {8.0f, 3.0f, 1.0f});
    SceneObject* marker = world().CreateObject("Marker");
    marker->transform().SetPosition({0.0f, 0.6f, 40.0f});
    driver->waypoint = &marker->transform();
    for (int frame = 0; frame < 45; ++frame) Frames(1);
    EXPECT_FALSE(driver->reversing) << "0.9 s";
    EXPECT_LE(driver->speed, 5.0f);
    Frames(7);
    ASSERT_TRUE(driver->reversing) << "1.04 s: the stuck timer reached 3";
    EXPECT_EQ(std::abs(driver->steerInput), 1.0f) << "backing off at full lock";
    const double from = Time::timeAsDouble();
    while (driver->reversing && Time::timeAsDouble() < from + 5.0) Frames(1);
    EXPECT_NEAR(Time::timeAsDouble() - from, AIStuckRules::BackOffSeconds, 0.05) << "one back-off, not cut by the zeroing";
    const float yaw = std::abs(Mathf::DeltaAngle(car->transform().eulerAngles().y, 0.0f));
    EXPECT_GT(yaw, 15.0f) << "the car came away turned from the wall";
}

TEST_F(AICarDriverTest, TheEdgeProbeStopsACarShortOfAnOpenEdge) {
    // A target beyond the edge of a 30 m floor: the car drives at it and stops on the floor.
    struct Case {
        const char* name;
        float throttle;
    };
    for (const Case& c : {Case{"easy throttle", 0.7f}, Case{"full throttle", 1.0f}}) {
        SCOPED_TRACE(c.name);
        NewWorld();
        SceneObject* floor = world().CreateObject("Floor");
        floor->SetLayer(Layer("Ground"));
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {60.0f, 1.0f, 60.0f};
        NavMeshSurface* surface = floor->AddComponent<NavMeshSurface>();
        surface->agentRadius = 1.0f;
        surface->cellSize = 0.5f;
        ASSERT_TRUE(NavMesh::Bake());
        car = world().Instantiate(*Resources::Load("ArenaCars/Hornet"), {0.0f, 0.6f, -25.0f}, Quaternion::Identity());
        driver = car->GetComponent<AICarDriver>();
        driver->throttle = c.throttle;
        SceneObject* target = RootBody("Target", {0.0f, 0.5f, 28.5f});  // on the floor, by the far edge
        Frames(1);
        driver->waypoint = &target->transform();
        float lowest = 1.0f;
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            lowest = std::min(lowest, car->transform().position().y);
        }
        EXPECT_GT(lowest, 0.3f) << "never over the edge";
        EXPECT_LT(std::abs(car->transform().position().z), 30.0f);
    }
}

TEST_F(AICarDriverTest, TheRadarNamesTheCarThatDrivesIntoThisOneForAsLongAsItPushes) {
    // The car at the origin facing +z with velocity `own`; one other body beside it.
    struct Case {
        const char* name;
        Vector3 at, other, own;  ///< the other body's place and velocity, the car's velocity (m/s)
        bool pushed;
    };
    const Case cases[] = {
        {"hit from behind while standing", {0.0f, 0.6f, -4.5f}, {0.0f, 0.0f, 3.0f}, {}, true},
        {"pushed along from the side, both moving", {-3.0f, 0.6f, 0.0f}, {4.0f, 0.0f, 0.0f}, {3.8f, 0.0f, 0.0f}, true},
        {"this car rams a standing one", {0.0f, 0.6f, 4.5f}, {}, {0.0f, 0.0f, 5.0f}, false},
        {"this car runs away faster", {0.0f, 0.6f, -4.5f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 6.0f}, false},
        {"too far to touch", {0.0f, 0.6f, -8.0f}, {0.0f, 0.0f, 5.0f}, {}, false},
    };
    Build();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* other = RootBody("Other", c.at);
        Frames(1);
        RigidBody* body = other->GetComponent<RigidBody>();
        body->SetVelocity(c.other);
        const std::vector<Ref<RigidBody>> cars{Ref<RigidBody>(body)};
        const AICarRadar::Result r = AICarRadar::Scan(car->transform(), c.own, cars, nullptr, 20.0f);
        EXPECT_EQ(r.pushedBy == body, c.pushed);
        world().DestroyImmediate(other);
        Frames(1);
    }
}

TEST_F(AICarDriverTest, ACarOnItsSideAtRestIsSetUprightInTheSameStep) {
    struct Case {
        float roll;
        float rollAfter;
    };
    for (const Case& c : {Case{90.0f, 0.0f}, Case{270.0f, 0.0f}, Case{45.0f, 45.0f}}) {
        SCOPED_TRACE(c.roll);
        NewWorld();
        Build({0.0f, 30.0f, c.roll});
        Frames(1);
        const float roll = car->transform().localEulerAngles().z;
        EXPECT_LT(std::abs(Mathf::DeltaAngle(roll, c.rollAfter)), 1.0f) << roll;
        EXPECT_NEAR(car->transform().localEulerAngles().y, 30.0f, 1.0f) << "the yaw is kept";
    }
}

TEST_F(AICarDriverTest, OnlyActiveBodiesAreTargetsAndWithNoneTheTargetStays) {
    SceneObject* player = RootBody("Player Car", {10.0f, 0.5f, 10.0f});
    SceneObject* other = RootBody("Other", {-10.0f, 0.5f, 10.0f});
    SceneObject* crate = RootBody("Crate", {-10.0f, 0.5f, -10.0f});
    Build();
    Frames(1);
    EXPECT_EQ(driver->allCars.size(), 3u) << "every free root body but the car itself";
    other->SetActive(false);
    crate->SetActive(false);
    for (int draw = 0; draw < 30; ++draw) {
        driver->RandomizeTarget();
        ASSERT_EQ(driver->waypoint.Get(), &player->transform());
    }
    player->SetActive(false);
    driver->RandomizeTarget();
    EXPECT_EQ(driver->waypoint.Get(), &player->transform()) << "no active body: the old target stays";
}

TEST_F(AICarDriverTest, EachCarTakesTheFreeActiveRootBodiesOfTheWorldAtItsStart) {
    // Cars started in one frame and in later ones, with bodies joining, leaving, waking and
    // hanging under another between them: each list is the world's as it stands, in its order.
    SceneObject* first = RootBody("First", {10.0f, 0.5f, 10.0f});
    SceneObject* asleep = RootBody("Asleep", {-10.0f, 0.5f, 10.0f});
    asleep->SetActive(false);
    RootBody("Hanging", {0.0f, 1.5f, 10.0f})->transform().SetParent(&first->transform(), true);
    TemplateRef original = Resources::Load("ArenaCars/Hornet");
    ASSERT_TRUE(original);
    auto spawn = [&](const char* name, float x) {
        SceneObject* c = world().Instantiate(*original, {x, 0.6f, -20.0f}, Quaternion::Identity());
        c->SetName(name);
        return c;
    };
    auto names = [](const SceneObject* c) {
        std::vector<std::string> out;
        for (const Ref<RigidBody>& b : c->GetComponent<AICarDriver>()->allCars) out.push_back(b ? b->sceneObject().name() : "gone");
        return out;
    };
    Build();
    car->SetName("Car A");
    SceneObject* b = spawn("Car B", 6.0f);
    Frames(1);
    EXPECT_EQ(names(car), (std::vector<std::string>{"First", "Car B"}));
    EXPECT_EQ(names(b), (std::vector<std::string>{"First", "Car A"}));

    asleep->SetActive(true);
    SceneObject* joined = RootBody("Joined", {-10.0f, 0.5f, -10.0f});
    world().Destroy(first);
    Frames(1);
    SceneObject* c = spawn("Car C", 12.0f);
    Frames(1);
    EXPECT_EQ(names(c), (std::vector<std::string>{"Asleep", "Car A", "Car B", "Joined"}));
    EXPECT_EQ(names(car), (std::vector<std::string>{"gone", "Car B"})) << "a car keeps the list of its start";

    world().Destroy(joined);
    Frames(1);
    SceneObject* d = spawn("Car D", 18.0f);
    Frames(1);
    EXPECT_EQ(names(d), (std::vector<std::string>{"Asleep", "Car A", "Car B", "Car C"}));
}

TEST_F(AICarDriverTest, ReachFollowsEveryMoveAndBakeBetweenTwoAsksOfOneStep) {
    // The arena's cars ask about the same targets many times in one step: each answer must
    // still follow a target moved, stopped or made anew and a mesh baked in between.
    Build();
    SceneObject* target = RootBody("Target", {10.0f, 0.5f, 10.0f});
    Frames(1);
    Transform& t = target->transform();
    EXPECT_TRUE(AITargeting::Reachable(t));
    t.SetPosition({10.0f, -20.0f, 10.0f});
    EXPECT_FALSE(AITargeting::Reachable(t)) << "fallen below the floor";
    t.SetPosition({10.0f, 0.5f, 10.0f});
    EXPECT_TRUE(AITargeting::Reachable(t));
    target->SetActive(false);
    EXPECT_FALSE(AITargeting::Reachable(t)) << "out";
    target->SetActive(true);
    world().DestroyImmediate(world().Find("Floor"));
    NavMesh::Bake();  // nothing walkable left: no mesh
    EXPECT_FALSE(AITargeting::Reachable(t)) << "the floor gone";
}

TEST_F(AICarDriverTest, ADeadZoneWithoutAnArenaControllerDoesNothing) {
    LogCapture log;
    Build();
    SceneObject* zone = world().CreateObject("Dead Zone");
    zone->SetTag("DeadZone");
    BoxCollider* volume = zone->AddComponent<BoxCollider>();
    volume->size = {10.0f, 4.0f, 10.0f};
    volume->isTrigger = true;
    Frames(3);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace arenatest
