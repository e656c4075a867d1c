// The road and pickup pools: segments leap-frog by 241.4 m, one stride a tick; pooled pickups
// are placed 100..4999 m ahead in the lanes, re-placed when too far or more than 20 m behind,
// and come back active only when re-placed. The frame ticks are called on a still world.

#include "game/world/CoinsPooling.h"
#include "game/world/RoadPooling.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace worldtest {
namespace {

// Exercises the pools that recycle road segments and pickups, checking which objects a tick moves,
// where they land, and which look a segment shows. Each test builds its objects, fills a pool's
// public fields, calls Initializing or Start by hand, and then calls Update once for each tick, so
// a position changes only when the test asks for it. The fixture's player pointer is replaced with
// each world: tests that go through several cases call NewWorld first and then build everything
// again.
class RoadAndCoinsTest : public WorldTest {
protected:
    // Puts the player at z = 100, so the tests subtract 100 from a pickup's z to get its lead. The
    // fields are filled before Initializing, which builds the pooled objects from them. Call it
    // once per world, after NewWorld when an earlier world was used.
    CoinsPooling* MakeCoins(int coins, float distance) {
        player = AddPlayer({0.0f, 0.0f, 100.0f});
        SceneObject* o = world().CreateObject("Pickup Pool");
        // The height of 1 tells a pickup placed relative to the pool from one placed at the
        // world's y = 0.
        o->transform().SetPosition({0.0f, 1.0f, 0.0f});
        CoinsPooling* pool = o->AddComponent<CoinsPooling>();
        for (int i = 0; i < coins; ++i) pool->coins.push_back(Resources::Load("Pickups/FiftyCoins"));
        pool->trafficCarsSpawnLines = AddLanes(lanes);
        pool->distance = distance;
        pool->player = &player->transform();
        pool->Initializing();
        return pool;
    }
    // Compares floats exactly on purpose: a pickup must take a lane's x unchanged, so even a
    // slight offset fails.
    bool InALane(float x) const { return std::find(lanes.begin(), lanes.end(), x) != lanes.end(); }

    const std::vector<float> lanes = {-3.0f, 0.0f, 3.0f};
    SceneObject* player = nullptr;
};

TEST_F(RoadAndCoinsTest, ASegmentJumpsOneStrideOnlyWhenStrictlyMoreThanDistanceBehind) {
    struct Case {
        const char* name;
        float behind;              // player z − segment z
        // With 770.2 m to make up, the gaps after the three ticks are 528.8, 287.4 and 46 m. Each
        // tick still starts more than 45 m behind, so each one jumps, and by a single stride. From
        // 45.01 m behind, one jump leaves the segment 196.39 m ahead, and it rests.
        std::vector<float> jumps;  // segment z after each of three ticks, relative to the start
    } cases[] = {
        {"exactly distance behind", 45.0f, {0.0f, 0.0f, 0.0f}},
        {"just beyond", 45.01f, {241.4f, 241.4f, 241.4f}},
        {"three strides and more behind", 45.0f + 3.0f * 241.4f + 1.0f, {241.4f, 482.8f, 724.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        SceneObject* segment = world().CreateObject("Segment");
        // An x and y other than zero reveal a jump that resets the other axes instead of moving z
        // alone.
        segment->transform().SetPosition({0.5f, -0.2f, 1000.0f});
        player = AddPlayer({0.0f, 0.0f, 1000.0f + c.behind});
        RoadPooling* pool = world().CreateObject("Road")->AddComponent<RoadPooling>();
        pool->road = {&segment->transform()};
        pool->distance = 45.0f;
        pool->player = &player->transform();
        pool->Initializing();  // does nothing
        for (float expected : c.jumps) {
            pool->Update();
            const Vector3 p = segment->transform().position();
            // Floats near z = 1241 are about 0.0001 apart, so the sum of strides is compared with
            // a small tolerance.
            EXPECT_NEAR(p.z - 1000.0f, expected, 1e-3f);
            EXPECT_FLOAT_EQ(p.x, 0.5f);
            EXPECT_FLOAT_EQ(p.y, -0.2f);
        }
    }
}

TEST_F(RoadAndCoinsTest, EachSegmentShowsTheLookOfItsPlaceAndSwitchesWhenItJumps) {
    const std::vector<std::string> designs = {"City", "Suburb", "Bridge"};
    std::vector<SceneObject*> segments;
    std::vector<Ref<Transform>> road;
    for (int k = 0; k < 2; ++k) {
        SceneObject* segment = world().CreateObject("Segment");
        // Two segments half a stride apart fill one stride, so a place is half a stride long and
        // one jump moves a segment on by two places.
        segment->transform().SetPosition({0.0f, 0.0f, k * RoadPooling::Stride / 2.0f});
        for (const std::string& name : designs) world().CreateObject(name)->transform().SetParent(&segment->transform());
        // Its name is not in the designs list, so the pool must leave it active whichever look is
        // chosen.
        world().CreateObject("Slab")->transform().SetParent(&segment->transform());
        segments.push_back(segment);
        road.push_back(&segment->transform());
    }
    player = AddPlayer({0.0f, 0.0f, 0.0f});
    RoadPooling* pool = world().CreateObject("Road")->AddComponent<RoadPooling>();
    pool->road = road;
    pool->designs = designs;
    pool->distance = 45.0f;
    pool->player = &player->transform();
    // Returns every active look, not just the first. Comparing with a one-name list therefore also
    // fails when the old look was left on after a jump.
    auto shownAt = [&](SceneObject* segment) {
        std::vector<std::string> shown;
        for (int i = 0; i < segment->transform().childCount(); ++i) {
            SceneObject& child = segment->transform().GetChild(i)->sceneObject();
            if (child.activeSelf() && child.name() != "Slab") shown.push_back(child.name());
        }
        return shown;
    };
    pool->Start();
    EXPECT_EQ(shownAt(segments[0]), std::vector<std::string>{"City"}) << "the run starts at place 0 on the first look";
    for (int jump = 0; jump < 12; ++jump) {
        SCOPED_TRACE(jump);
        // Half a metre past the limit of 45 is enough for this segment to jump, and far too little
        // for a second jump.
        player->transform().SetPosition({0.0f, 0.0f, segments[0]->transform().position().z + 45.5f});
        pool->Update();
        // Adding 0.5 before the cast rounds to the nearest place, so float error in z cannot drop
        // it to the one before. After the first jump z is one stride: 2 + 0.5 is cut to 2.
        const int64_t place = static_cast<int64_t>(segments[0]->transform().position().z / (RoadPooling::Stride / 2.0f) + 0.5f);
        EXPECT_EQ(place, 2 * (jump + 1));
        EXPECT_EQ(shownAt(segments[0]), std::vector<std::string>{designs[RoadPooling::DesignAt(place, 3)]});
        EXPECT_TRUE(segments[0]->transform().Find("Slab")->sceneObject().activeSelf()) << "other children stay";
    }
}

TEST_F(RoadAndCoinsTest, TheLooksFollowAFixedHashThatMixesThemOverTwoMinutesOfRoad) {
    // The highway's list: common looks repeated, the bridge and the underpass once each.
    const std::vector<std::string> designs = {"City", "Suburb", "City", "Suburb", "Bridge", "Suburb", "City", "Underpass"};
    std::vector<std::string> seen;
    for (int64_t place = 0; place < 48; ++place) {  // 48 segments: about 2.9 km, two minutes at speed
        const int d = RoadPooling::DesignAt(place, static_cast<int>(designs.size()));
        ASSERT_GE(d, 0);
        ASSERT_LT(d, static_cast<int>(designs.size()));
        EXPECT_EQ(d, RoadPooling::DesignAt(place, static_cast<int>(designs.size()))) << "the same every call";
        seen.push_back(designs[static_cast<size_t>(d)]);
    }
    EXPECT_EQ(seen[0], "City");
    for (const char* look : {"City", "Suburb", "Bridge", "Underpass"})
        EXPECT_GE(std::count(seen.begin(), seen.end(), look), 2) << look;
    // Counts runs by name rather than by index, since different entries of the list can hold the
    // same look. City, City, Suburb gives runs of 1, 2, 1 and a longest of 2.
    size_t longest = 1, run = 1;
    for (size_t i = 1; i < seen.size(); ++i) longest = std::max(longest, run = seen[i] == seen[i - 1] ? run + 1 : 1);
    EXPECT_LE(longest, 6u) << "no look runs on for more than six segments (362 m)";
    EXPECT_EQ(RoadPooling::DesignAt(7, 0), -1) << "no looks: nothing to show";
}

TEST_F(RoadAndCoinsTest, PickupsArePlaced100To4999AheadInTheLanesAtThePoolsHeight) {
    // A distance of 5100 lies beyond the farthest placement of 4999, so no pickup is ever too far
    // and the later ticks have no reason to move one.
    CoinsPooling* pool = MakeCoins(200, 5100.0f);
    ASSERT_EQ(pool->pooledObjects.size(), 200u);
    float nearest = 1e9f, farthest = -1e9f;
    for (const Ref<SceneObject>& coin : pool->pooledObjects) {
        const Vector3 p = coin->transform().position();
        EXPECT_EQ(coin->transform().parent(), &pool->transform());
        EXPECT_TRUE(InALane(p.x));
        EXPECT_FLOAT_EQ(p.y, 1.0f) << "local (0, 0, 0) under the pool";
        nearest = std::min(nearest, p.z - 100.0f);
        farthest = std::max(farthest, p.z - 100.0f);
    }
    EXPECT_GE(nearest, 100.0f);
    EXPECT_LE(farthest, 4999.0f);
    // Guards against draws that stay within the limits but bunch together in one part of the road.
    EXPECT_GT(farthest - nearest, 4000.0f);
    // Far enough: nothing moves on the next ticks.
    const float z0 = pool->pooledObjects[0]->transform().position().z;
    pool->Update();
    pool->Update();
    EXPECT_FLOAT_EQ(pool->pooledObjects[0]->transform().position().z, z0);
}

TEST_F(RoadAndCoinsTest, ACoinMoreThan20BehindComesBackAheadAndActive) {
    struct Case {
        const char* name;
        float behind;
        bool collected;
        bool moved;
    } cases[] = {
        {"exactly 20 behind", 20.0f, false, false},
        {"20.01 behind", 20.01f, false, true},
        {"collected, 20.01 behind", 20.01f, true, true},
        {"collected, still ahead within distance", -30.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        CoinsPooling* pool = MakeCoins(1, 5100.0f);
        // Lifts the player to the coin's height and lane, so the gap between them is along z alone
        // and the 20 m limit can be tested exactly.
        player->transform().SetPosition({0.0f, 1.0f, 100.0f});
        SceneObject& coin = *pool->pooledObjects[0];
        coin.transform().SetPosition({0.0f, 1.0f, 100.0f - c.behind});
        if (c.collected) coin.SetActive(false);  // what the player run does with a pickup
        // One tick is enough to re-place a coin. The other two show that a re-placed coin stays
        // within the limits and that an untouched one is not moved later.
        for (int tick = 0; tick < 3; ++tick) pool->Update();
        const float z = coin.transform().position().z;
        if (c.moved) {
            EXPECT_GE(z - 100.0f, 100.0f);
            EXPECT_LE(z - 100.0f, 4999.0f);
            EXPECT_TRUE(coin.activeSelf());
        } else {
            EXPECT_FLOAT_EQ(z, 100.0f - c.behind);
            EXPECT_EQ(coin.activeSelf(), !c.collected) << "a collected coin stays collected until re-placed";
        }
    }
}

TEST_F(RoadAndCoinsTest, TheDistanceDecidesHowFarAheadPickupsSettle) {
    // Below the nearest placement every pickup is drawn again on every tick.
    CoinsPooling* pool = MakeCoins(20, 10.0f);
    std::vector<float> before;
    for (auto& c : pool->pooledObjects) before.push_back(c->transform().position().z);
    pool->Update();
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) moved += pool->pooledObjects[i]->transform().position().z != before[i];
    // A fresh draw may land on the z it replaces, so one of the 20 may seem not to have moved.
    EXPECT_GE(moved, 19);

    // With 600 m they settle within 600 m of the player after a few ticks.
    NewWorld();
    pool = MakeCoins(20, 600.0f);
    // Only about a tenth of the placement range lies within 600 m, so a pickup usually needs
    // several draws. Those already near enough stay put while the rest are drawn again, and 400
    // ticks leave ample room for all 20.
    for (int tick = 0; tick < 400; ++tick) pool->Update();
    for (auto& c : pool->pooledObjects) {
        EXPECT_GE(c->transform().position().z - 100.0f, 100.0f);
        // This is the straight-line distance, including the lane offset and the 1 m of height, so
        // the lead along z is slightly less than 600 m at the limit.
        EXPECT_LE(Vector3::Distance(c->transform().position(), player->transform().position()), 600.0f);
    }
}

// Neither pool is given a player or initialized, so Update must cope with unset fields, both when
// called by hand and during the world's own frames.
TEST_F(RoadAndCoinsTest, PoolsWithoutAPlayerOrLanesDoNothing) {
    RoadPooling* road = world().CreateObject("Road")->AddComponent<RoadPooling>();
    CoinsPooling* coins = world().CreateObject("Coins")->AddComponent<CoinsPooling>();
    road->Update();
    coins->Update();
    Frames(2);
    EXPECT_TRUE(coins->pooledObjects.empty());
}

}  // namespace
}  // namespace worldtest
