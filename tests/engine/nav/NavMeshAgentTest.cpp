// Navigation: bake from static colliders under a NavMeshSurface, agents that walk around an
// obstacle, agents that ride with a moving object, and the no-mesh warning.

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class NavTest : public ::testing::Test {
protected:
    test::TestWorld t;
    SceneObject* arena = nullptr;

    /// A 40 × 40 m floor with a 20 m wall across it at z = 0 (open at both ends).
    void Arena() {
        arena = t.world.CreateObject("Arena");
        arena->AddComponent<NavMeshSurface>();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Wall", {0, 1, 0}, {20, 2, 1});
    }
    SceneObject* Box(const std::string& name, Vector3 at, Vector3 size) {
        SceneObject* o = t.world.CreateObject(name, arena ? &arena->transform() : nullptr);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    /// Bakes, explaining a failure with the bake's log lines.
    ::testing::AssertionResult Bake() {
        LogCapture log;
        if (NavMesh::Bake()) return ::testing::AssertionSuccess();
        auto r = ::testing::AssertionFailure();
        for (auto& l : log.Lines()) r << l.text << "\n";
        return r;
    }
    NavMeshAgent* Walker(Vector3 at) {
        SceneObject* o = t.world.CreateObject("Walker");
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavTest, AgentWalksAroundTheWallToItsDestination) {
    Arena();
    ASSERT_TRUE(Bake());
    NavMeshAgent* agent = Walker({2, 0, -5});
    Vector3 goal{-2, 0, 5};
    agent->SetDestination(goal);
    bool crossedWall = false;
    for (int i = 0; i < 15 * 50; ++i) {
        t.Frames(1);
        Vector3 p = agent->transform().position();
        if (Mathf::Abs(p.x) < 10.0f && Mathf::Abs(p.z) < 0.5f) crossedWall = true;
    }
    Vector3 p = agent->transform().position();
    EXPECT_LT(Vector3::Distance({p.x, 0, p.z}, goal), 0.5f) << p;
    EXPECT_FALSE(crossedWall) << "went round the end of the wall";
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, -5}, goal, corners));
    EXPECT_GE(corners.size(), 3u) << "a corner at the end of the wall";
}

TEST_F(NavTest, DesiredVelocityFollowsAnObjectThatIsMovedAway) {
    Arena();
    ASSERT_TRUE(Bake());
    // A navigator that only steers (as an AI car's "Navigator" child does).
    SceneObject* car = t.world.CreateObject("Car");
    car->transform().SetPosition({15, 0.5f, -10});
    SceneObject* nav = t.world.CreateObject("Navigator", &car->transform());
    auto* agent = nav->AddComponent<NavMeshAgent>();
    agent->updatePosition = false;
    agent->speed = 1.0f;
    agent->radius = 1.0f;
    agent->SetDestination({15, 0, 10});
    t.Frames(5);
    Vector3 d = agent->desiredVelocity();
    EXPECT_NEAR(d.Magnitude(), 1.0f, 0.05f);
    EXPECT_GT(d.z, 0.9f) << "straight ahead past the wall's end";
    EXPECT_TRUE(agent->hasPath());
    // The car is pushed to the other side of the wall's middle: the agent goes with it.
    car->transform().SetPosition({0, 0.5f, -5});
    t.Frames(3);
    EXPECT_LT(Vector3::Distance(agent->nextPosition(), {0, 0, -5}), 0.3f);
    d = agent->desiredVelocity();
    EXPECT_GT(Mathf::Abs(d.x), Mathf::Abs(d.z)) << "now it must head for the end of the wall first";
    // Arrived: no more velocity.
    car->transform().SetPosition({15, 0.5f, 10});
    t.Frames(10);
    EXPECT_LT(agent->desiredVelocity().Magnitude(), 0.05f);
}

TEST_F(NavTest, SetDestinationTellsWhetherTheMeshIsWithinFourMetres) {
    Arena();  // the mesh ends half a metre inside the floor's edge at z = -20
    ASSERT_TRUE(Bake());
    NavMeshAgent* agent = Walker({10, 0, -10});
    struct Case {
        Vector3 target;
        bool nearMesh;
    } cases[] = {
        {{0, 0.6f, -10}, true},   // a car on the floor
        {{0, 3.5f, -10}, true},   // above it in a jump
        {{0, 0, -22.5f}, true},   // 3 m beyond the mesh's edge
        {{0, 0, -25}, false},     // 5.5 m beyond it
        {{0, 6, -10}, false},     // high above the floor
    };
    for (const Case& c : cases) EXPECT_EQ(agent->SetDestination(c.target), c.nearMesh) << c.target;
}

TEST_F(NavTest, RidersAlongTheMeshEdgeKeepTheirPlans) {
    // Cars scraping along the floor's two side edges run in the margin the bake keeps clear
    // (1 m here): their agents wait at the mesh's edge beside them and keep their plans. One
    // heads for a point of the floor; the other's destination lies beyond the floor and is
    // looked up once while it stays put.
    Arena();
    arena->GetComponent<NavMeshSurface>()->agentRadius = 1.0f;
    ASSERT_TRUE(Bake());
    struct Rider {
        float x;
        Vector3 destination;
        bool reachable;
        SceneObject* car = nullptr;
        NavMeshAgent* agent = nullptr;
    };
    Rider riders[] = {{19.8f, {15, 0, 18}, true}, {-19.8f, {-30, 0, 18}, false}};
    for (Rider& r : riders) {
        r.car = t.world.CreateObject("Car");
        r.car->transform().SetPosition({r.x, 0.5f, -15});
        r.agent = t.world.CreateObject("Navigator", &r.car->transform())->AddComponent<NavMeshAgent>();
        r.agent->updatePosition = false;
        r.agent->radius = 1.0f;
        r.agent->speed = 1.0f;
        r.agent->SetDestination(r.destination);
    }
    t.Frames(2);
    const long long before = NavigationSystem::Of(&t.world)->plans();
    for (int i = 0; i < 50; ++i) {  // 20 m/s along the edge for a second
        for (Rider& r : riders) {
            r.car->transform().SetPosition(r.car->transform().position() + Vector3{0, 0, 0.4f});
            r.agent->SetMovingDestination(r.destination);  // as an AI car gives its target each step
        }
        t.Frames(1);
        for (Rider& r : riders)
            ASSERT_LT(Vector3::Distance(r.agent->nextPosition(), r.car->transform().position()), 1.5f) << "rides along, x " << r.x;
    }
    EXPECT_EQ(NavigationSystem::Of(&t.world)->plans() - before, 0) << "no plan made again";
    for (const Rider& r : riders) {
        EXPECT_EQ(r.agent->hasPath(), r.reachable) << r.x;
        if (r.reachable) {
            EXPECT_GT(r.agent->desiredVelocity().z, 0.5f) << "still heading for it";
        }
    }
}

TEST_F(NavTest, NoMeshOrNoPathGivesZeroAndOneWarning) {
    LogCapture log;
    NavMeshAgent* agent = Walker({0, 0, 0});
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    t.Frames(20);
    EXPECT_EQ(agent->desiredVelocity(), Vector3::Zero());
    EXPECT_EQ(log.Count(LogLevel::Warning, "NavMeshAgent on Walker"), 1);

    Arena();
    ASSERT_TRUE(Bake());
    log.Clear();
    agent->SetDestination({0, 0, 100});  // off the mesh
    t.Frames(20);
    EXPECT_EQ(agent->desiredVelocity(), Vector3::Zero());
    EXPECT_EQ(log.Count(LogLevel::Warning, "no path"), 1);
}

TEST_F(NavTest, AnAgentThatLeavesTheMeshAgainAndAgainWarnsOnce) {
    // A rider (no updatePosition) whose object is thrown off the floor and back, three times.
    Arena();
    ASSERT_TRUE(Bake());
    NavMeshAgent* agent = Walker({10, 0, -10});
    agent->updatePosition = false;
    LogCapture log;
    for (int jump = 0; jump < 3; ++jump) {
        agent->SetDestination({10, 0, -15});
        agent->transform().SetPosition({10, 0, -10});
        t.Frames(10);
        EXPECT_TRUE(agent->hasPath()) << "landed, jump " << jump;
        agent->transform().SetPosition({30, -3, -10});
        t.Frames(10);
        EXPECT_FALSE(agent->isOnNavMesh()) << "off the floor, jump " << jump;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "not on the navigation mesh"), 1);
}

TEST_F(NavTest, SceneWithoutSurfacesHasNoMeshAndDynamicBodiesAreNotGround) {
    Box("Loose", {0, 0, 0}, {10, 1, 10})->AddComponent<RigidBody>();
    EXPECT_FALSE(NavMesh::HasMesh());
    arena = t.world.CreateObject("Arena");
    arena->AddComponent<NavMeshSurface>();
    t.world.Find("Loose")->transform().SetParent(&arena->transform());
    LogCapture log;
    EXPECT_FALSE(NavMesh::Bake()) << "a body's collider is not walkable ground";
    EXPECT_EQ(log.Count(LogLevel::Warning, "no walkable geometry"), 1);
}

}  // namespace
