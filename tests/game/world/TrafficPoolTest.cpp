// The traffic pool: where Initializing puts the cars, which cars the frame tick re-places and
// where, the overlap jump, and the statics that outlive a scene. The pooled cars are the real
// traffic templates; the tests call the pool's frame tick directly on a still world.

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/world/TrafficPooling.h"
#include "tests/game/world/WorldFixture.h"

#include <cmath>

using namespace engine;

namespace worldtest {
namespace {

const std::vector<float> kLanes = {-3.0f, 0.0f, 3.0f};

class TrafficPoolTest : public WorldTest {
protected:
    /// A pool of `cars` Sedans with three lanes and a player at z = 100, initialized.
    TrafficPooling* MakePool(int cars, float distance = 600.0f) {
        player = AddPlayer({0.0f, 0.0f, 100.0f});
        SceneObject* o = world().CreateObject("Traffic");
        TrafficPooling* pool = o->AddComponent<TrafficPooling>();
        for (int i = 0; i < cars; ++i) pool->trafficCars.push_back(Resources::Load("Traffic/Sedan"));
        pool->trafficCarsSpawnLines = AddLanes(kLanes);
        pool->distance = distance;
        pool->player = &player->transform();
        pool->Initializing();
        return pool;
    }
    static bool InALane(float x) {
        for (float lane : kLanes)
            if (x == lane) return true;
        return false;
    }
    SceneObject* player = nullptr;
};

TEST_F(TrafficPoolTest, InitializingPlacesOneLockedCarPerEntry75To349AheadInTheLanes) {
    TrafficPooling* pool = MakePool(60);
    EXPECT_EQ(TrafficPooling::poolableCount, 60);
    EXPECT_EQ(TrafficPooling::poss, kLanes);
    EXPECT_EQ(pool->pos, kLanes);
    ASSERT_EQ(TrafficPooling::staticTrafficCarsSpawnLines.size(), 3u);
    EXPECT_EQ(TrafficPooling::staticTrafficCarsSpawnLines[2].Get(), pool->trafficCarsSpawnLines[2].Get());
    ASSERT_EQ(pool->pooledObjects.size(), 60u);
    float nearest = 1e9f, farthest = -1e9f;
    for (const Ref<SceneObject>& car : pool->pooledObjects) {
        ASSERT_TRUE(car);
        const Vector3 p = car->transform().position();
        EXPECT_EQ(car->transform().parent(), &pool->transform());
        EXPECT_TRUE(InALane(p.x)) << p.x;
        EXPECT_FLOAT_EQ(p.y, 0.6f) << "the template's height is kept";
        const float ahead = p.z - 100.0f;
        EXPECT_EQ(ahead, std::floor(ahead)) << "whole metres ahead";
        nearest = std::min(nearest, ahead);
        farthest = std::max(farthest, ahead);
        EXPECT_EQ(car->GetComponent<RigidBody>()->constraints, TrafficPooling::RoadAxisLock);
    }
    EXPECT_GE(nearest, 75.0f);
    EXPECT_LE(farthest, 349.0f);
    EXPECT_GT(farthest - nearest, 150.0f) << "spread over the range";
}

TEST_F(TrafficPoolTest, FrameTickRePlacesOnlyCarsStrictlyBeyondTheLimits) {
    struct Case {
        const char* name;
        Vector3 offset;  // car position relative to the player (0, 0.6, 100)
        bool moved;
    } cases[] = {
        {"exactly 20 behind", {0.0f, 0.0f, -20.0f}, false},
        {"20.01 behind", {0.0f, 0.0f, -20.01f}, true},
        {"exactly distance ahead", {0.0f, 0.0f, 600.0f}, false},
        {"just beyond distance ahead", {0.0f, 0.0f, 600.05f}, true},
        {"beside, in another lane", {3.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        TrafficPooling* pool = MakePool(1);
        player->transform().SetPosition({0.0f, 0.6f, 100.0f});
        SceneObject& car = *pool->pooledObjects[0];
        RigidBody* body = car.GetComponent<RigidBody>();
        // As a crash leaves it: lock off, turned over.
        body->constraints = ConstraintsNone;
        car.transform().SetPositionAndRotation(Vector3{0.0f, 0.6f, 100.0f} + c.offset, Quaternion::Euler(80.0f, 30.0f, 10.0f));
        pool->Update();
        const Vector3 p = car.transform().position();
        if (!c.moved) {
            EXPECT_FLOAT_EQ(p.z, 100.0f + c.offset.z);
            EXPECT_EQ(body->constraints, ConstraintsNone);
            continue;
        }
        EXPECT_GE(p.z - 100.0f, 75.0f);
        EXPECT_LE(p.z - 100.0f, 499.0f);
        EXPECT_TRUE(InALane(p.x));
        EXPECT_FLOAT_EQ(p.y, 0.6f) << "its own height is kept";
        EXPECT_LT(Quaternion::Angle(car.transform().rotation(), Quaternion::Identity()), 0.01f) << "upright, facing +z";
        EXPECT_EQ(body->constraints, TrafficPooling::RoadAxisLock) << "the lock is back on";
    }
}

TEST_F(TrafficPoolTest, ReplacementRangeIs75To499AndASmallDistanceNeverLetsCarsSettle) {
    // Beyond 20 m behind every tick: each tick draws a fresh place.
    TrafficPooling* pool = MakePool(1);
    SceneObject& car = *pool->pooledObjects[0];
    float nearest = 1e9f, farthest = -1e9f;
    for (int i = 0; i < 4000; ++i) {
        car.transform().SetPosition({0.0f, 0.6f, 50.0f});
        pool->Update();
        const float ahead = car.transform().position().z - 100.0f;
        nearest = std::min(nearest, ahead);
        farthest = std::max(farthest, ahead);
    }
    EXPECT_EQ(nearest, 75.0f);
    EXPECT_EQ(farthest, 499.0f);

    // The constructor default (10) is below the nearest placement: every tick moves every car.
    NewWorld();
    pool = MakePool(5, 10.0f);
    for (int tick = 0; tick < 3; ++tick) {
        std::vector<float> before;
        for (auto& c : pool->pooledObjects) before.push_back(c->transform().position().z);
        pool->Update();
        int moved = 0;
        for (size_t i = 0; i < before.size(); ++i) moved += pool->pooledObjects[i]->transform().position().z != before[i];
        EXPECT_GE(moved, 4) << "tick " << tick;  // a redraw may land on the same metre
    }
}

TEST_F(TrafficPoolTest, RePositionObjectsJumps50To499AheadOfTheCarItselfAndLeavesTheLock) {
    TrafficPooling* pool = MakePool(1);
    SceneObject& car = *pool->pooledObjects[0];
    RigidBody* body = car.GetComponent<RigidBody>();
    body->constraints = ConstraintsNone;
    float nearest = 1e9f, farthest = -1e9f;
    for (int i = 0; i < 4000; ++i) {
        car.transform().SetPositionAndRotation({1.0f, 0.6f, 1000.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        TrafficPooling::RePositionObjects(car);
        const Vector3 p = car.transform().position();
        ASSERT_TRUE(InALane(p.x));
        nearest = std::min(nearest, p.z - 1000.0f);
        farthest = std::max(farthest, p.z - 1000.0f);
        ASSERT_LT(Quaternion::Angle(car.transform().rotation(), Quaternion::Identity()), 0.01f);
    }
    EXPECT_EQ(nearest, 50.0f) << "measured from the car, not from the player at z = 100";
    EXPECT_EQ(farthest, 499.0f);
    EXPECT_EQ(body->constraints, ConstraintsNone);
    (void)pool;
}

TEST_F(TrafficPoolTest, AnEmptyListGivesAnEmptyPoolAndAQuietFrameTick) {
    TrafficPooling* pool = MakePool(0);
    EXPECT_EQ(TrafficPooling::poolableCount, 0);
    EXPECT_TRUE(pool->pooledObjects.empty());
    pool->Update();
    Frames(3);
    EXPECT_TRUE(pool->pooledObjects.empty());
}

TEST_F(TrafficPoolTest, StaticsOutliveTheSceneAndANewPoolWaitsForItsPlayer) {
    MakePool(4);
    NewWorld();  // the scene is gone
    EXPECT_EQ(TrafficPooling::poolableCount, 4);
    EXPECT_EQ(TrafficPooling::poss, kLanes);
    // A pool of the next scene ticks before its Initializing: nothing to do, nothing breaks.
    TrafficPooling* fresh = world().CreateObject("Traffic")->AddComponent<TrafficPooling>();
    fresh->Update();
    Frames(2);
    EXPECT_TRUE(fresh->pooledObjects.empty());
    // The stale lanes still serve RePositionObjects until the next Initializing.
    SceneObject* stray = AddTrafficCar("Traffic/Sedan", {7.0f, 0.6f, 0.0f});
    TrafficPooling::RePositionObjects(*stray);
    EXPECT_TRUE(InALane(stray->transform().position().x));
}

}  // namespace
}  // namespace worldtest
