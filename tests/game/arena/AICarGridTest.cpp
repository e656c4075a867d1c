// The arena radar over the shared car grid against the radar over every car: for each car of
// a layout the same steering, push and pusher, however the cars stand (spread over many
// cells, on cell borders, heaped at different heights, tilted or on their side), also after a
// car is moved or destroyed between two scans of the same step.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/arena/AICarGrid.h"
#include "game/arena/AICarNeighbours.h"
#include "game/arena/AICarRadar.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace arenatest {
namespace {

struct Layout {
    const char* name;
    int cars;
    float spread;   ///< metres across the square the cars stand in
    float heap;     ///< metres of height the cars stand over (below the floor when negative)
    float tilt;     ///< degrees of roll of every third car
};

class AICarGridTest : public worldtest::WorldTest {
protected:
    /// `layout`'s cars, free root bodies at places, headings and speeds of a fixed sequence.
    void Place(const Layout& layout) {
        unsigned seed = 12345u;
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) / 4294967296.0f; };
        for (int i = 0; i < layout.cars; ++i) {
            SceneObject* o = world().CreateObject("Car " + std::to_string(i));
            const Vector3 at((next() - 0.5f) * layout.spread, next() * layout.heap, (next() - 0.5f) * layout.spread);
            const float roll = i % 3 == 0 ? layout.tilt : 0.0f;
            o->transform().SetPositionAndRotation(at, Quaternion::Euler({0.0f, next() * 360.0f, roll}));
            o->AddComponent<BoxCollider>()->size = {1.8f, 1.0f, 4.0f};
            RigidBody* body = o->AddComponent<RigidBody>();
            body->SetVelocity({(next() - 0.5f) * 16.0f, 0.0f, (next() - 0.5f) * 16.0f});
            bodies.push_back(body);
        }
    }
    /// Every other car, last placed first (an order that is not the grid's).
    std::vector<Ref<RigidBody>> Others(size_t self) const {
        std::vector<Ref<RigidBody>> out;
        for (size_t j = bodies.size(); j-- > 0;)
            if (j != self) out.emplace_back(bodies[j]);
        return out;
    }
    /// Scans every car both ways and expects the same results.
    void ExpectSameScans(const char* what) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (neighbours.size() < bodies.size()) neighbours.emplace_back(AICarGrid::Of(world()));
            if (lists.size() < bodies.size()) lists.push_back(Others(i));
            const Transform& car = bodies[i]->transform();
            const RigidBody* aimed = lists[i][i % lists[i].size()].Get();
            const Transform* target = aimed ? &aimed->transform() : nullptr;
            const AICarRadar::Result all = AICarRadar::Scan(car, bodies[i]->velocity(), lists[i], target, kRange);
            const AICarRadar::Result near = AICarRadar::Scan(car, bodies[i]->velocity(), lists[i], target, kRange, &neighbours[i]);
            EXPECT_EQ(all.steer, near.steer) << what << " car " << i;
            EXPECT_EQ(all.pushing, near.pushing) << what << " car " << i;
            EXPECT_EQ(all.pushedBy, near.pushedBy) << what << " car " << i;
            met += all.pushing || all.pushedBy || all.steer != 0.0f;
        }
    }

    static constexpr float kRange = 20.0f;
    std::vector<RigidBody*> bodies;
    std::vector<AICarNeighbours> neighbours;
    std::vector<std::vector<Ref<RigidBody>>> lists;
    int met = 0;  ///< scans that found a car at all (the layouts must give the radar work)
};

TEST_F(AICarGridTest, TheGridFindsWhatTheFullScanFindsInEveryLayout) {
    const Layout layouts[] = {
        {"a crowd over many cells", 120, 160.0f, 0.0f, 0.0f},
        {"a dense heap", 60, 12.0f, 0.0f, 0.0f},
        {"on the cell borders", 40, 0.0f, 0.0f, 0.0f},
        {"at different heights, tilted", 80, 60.0f, 12.0f, 35.0f},
        {"steeply tilted", 50, 50.0f, 6.0f, 80.0f},
        {"on their sides", 40, 40.0f, 0.0f, 95.0f},
        {"far apart", 30, 4000.0f, 0.0f, 0.0f},
        {"some fallen far below, tilted", 60, 60.0f, -600.0f, 12.0f},
        {"beyond a thousand kilometres", 20, 4.0e6f, 0.0f, 0.0f},
    };
    for (const Layout& layout : layouts) {
        NewWorld();
        bodies.clear(), neighbours.clear(), lists.clear(), met = 0;
        Place(layout);
        if (layout.spread == 0.0f) {  // a line of cars just either side of the cell borders
            for (size_t i = 0; i < bodies.size(); ++i) {
                const float border = AICarGrid::CellSize * static_cast<float>(static_cast<int>(i) / 2 - 10);
                bodies[i]->transform().SetPosition({border + (i % 2 ? 1e-3f : -1e-3f), 0.0f, 0.3f * static_cast<float>(i % 5)});
            }
        }
        ExpectSameScans(layout.name);
        if (layout.spread < 1000.0f) {
            EXPECT_GT(met, 0) << layout.name;
        }
    }
}

TEST_F(AICarGridTest, ACarMovedOrDestroyedBetweenScansOfAStepIsSeenWhereItIsNow) {
    Place({"moved", 30, 200.0f, 0.0f, 0.0f});
    ExpectSameScans("before");
    // Without a physics step in between: one car put right in front of car 0, another destroyed.
    const Transform& first = bodies[0]->transform();
    bodies[5]->transform().SetPosition(first.position() + first.forward() * 3.0f);
    world().DestroyImmediate(&bodies[7]->sceneObject());
    bodies.erase(bodies.begin() + 7), lists.erase(lists.begin() + 7), neighbours.erase(neighbours.begin() + 7);
    ExpectSameScans("after");
    EXPECT_TRUE(AICarRadar::Scan(first, Vector3::Zero(), lists[0], nullptr, kRange, &neighbours[0]).pushing);
}

TEST_F(AICarGridTest, NearGivesEveryCarWithinTheRadiusInTheListsOrder) {
    Place({"near", 100, 120.0f, 0.0f, 0.0f});
    AICarNeighbours near(AICarGrid::Of(world()));
    const std::vector<Ref<RigidBody>> list = Others(0);
    const Vector3 at = bodies[0]->transform().position();
    for (float radius : {0.5f, 9.0f, 25.0f, 300.0f}) {
        const std::vector<int> found = near.Near(list, at, [radius](float) { return radius; });
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        for (size_t j = 0; j < list.size(); ++j) {
            Vector3 d = list[j]->transform().position() - at;
            d.y = 0.0f;
            if (d.Magnitude() <= radius) {
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<int>(j))) << radius;
            }
        }
        if (radius < 30.0f) {
            EXPECT_LT(found.size(), list.size()) << radius;
        }
    }
}

}  // namespace
}  // namespace arenatest
