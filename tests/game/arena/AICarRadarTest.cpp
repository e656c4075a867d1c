// The arena radar's scan through the picture its cars share against the plain scan of every
// car of the list, on a few crowds: the same steering, push and pusher, whichever way the car
// faces or leans, with ties, and after cars move, stop or go between two scans of one step.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/arena/AICarRadar.h"
#include "game/arena/AIObstacleRays.h"
#include "tests/game/world/WorldFixture.h"

#include <cmath>
#include <random>

using namespace engine;

namespace arenatest {
namespace {

class AICarRadarTest : public worldtest::WorldTest {
protected:
    SceneObject* Body(Vector3 at) {
        SceneObject* o = world().CreateObject("Car " + std::to_string(cars.size()));
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {2.0f, 1.0f, 4.5f};
        cars.emplace_back(o->AddComponent<RigidBody>());
        return o;
    }
    /// Both scans from the car with velocity `own`: the picture's must be the full scan's.
    void ExpectSameScan(const Transform& car, Vector3 own, const Transform* target, AICarRadar::Sight& sight) {
        const AICarRadar::Result full = AICarRadar::Scan(car, own, cars, target, 20.0f);
        const AICarRadar::Result shared = AICarRadar::Scan(car, own, cars, target, 20.0f, sight);
        EXPECT_EQ(shared.steer, full.steer);
        EXPECT_EQ(shared.pushing, full.pushing);
        EXPECT_EQ(shared.pushedBy, full.pushedBy);
    }

    std::vector<Ref<RigidBody>> cars;
};

TEST_F(AICarRadarTest, ThePictureFindsWhatTheFullScanFinds) {
    // A crowd of 80 on a 60 m square (y near the floor), each moving; the scanning car at
    // several places, yaws and leans; its target one of the crowd.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-30.0f, 30.0f), height(0.4f, 1.2f), speed(-6.0f, 6.0f);
    for (int i = 0; i < 80; ++i) Body({across(random), height(random), across(random)});
    Frames(1);
    for (const Ref<RigidBody>& body : cars) body->SetVelocity({speed(random), 0.0f, speed(random)});
    struct Case {
        const char* name;
        Vector3 euler;  ///< degrees
        Vector3 scale;
    };
    const Case cases[] = {
        {"upright", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
        {"tilted on a ramp", {-20.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f}},
        {"on its side (no bound across x)", {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 1.0f}},
        {"upside down", {180.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
        {"scaled up", {0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 2.0f}},
    };
    SceneObject* car = world().CreateObject("Scanner");
    AICarRadar::Sight sight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->transform().SetLocalScale(c.scale);
        for (int place = 0; place < 12; ++place) {
            const Vector3 at{across(random), 0.6f, across(random)};
            car->transform().SetPositionAndRotation(at, Quaternion::Euler(c.euler.x, 30.0f * place + c.euler.y, c.euler.z));
            ExpectSameScan(car->transform(), {speed(random), 0.0f, speed(random)}, &cars[static_cast<size_t>(place)]->transform(),
                           sight);
        }
    }

    // Leaning 45 degrees sideways and backwards, with a car 40 m up along its up axis and 3 m
    // ahead (on a ledge above the floor): in its sight, far across x or z.
    car->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    for (const Vector3 lean : {Vector3{0.0f, 0.0f, -45.0f}, Vector3{-45.0f, 0.0f, 0.0f}}) {
        car->transform().SetPositionAndRotation({0.0f, 0.6f, 0.0f}, Quaternion::Euler(lean));
        const Transform& leaning = car->transform();
        SceneObject* above = Body(leaning.position() + leaning.up() * 40.0f + leaning.forward() * 3.0f);
        const AICarRadar::Result full = AICarRadar::Scan(leaning, {}, cars, nullptr, 20.0f);
        ASSERT_GT(std::abs(full.steer), 0.8f) << "the car above, 3 m in front";
        ExpectSameScan(leaning, {}, nullptr, sight);
        above->SetActive(false);
    }
}

TEST_F(AICarRadarTest, TiesGoToTheFirstOfTheListAndChangesBetweenScansAreSeen) {
    // Two cars equally near either side ahead, two equally near either side behind, both
    // driving into the car: the first of each pair counts, as in the full scan.
    SceneObject* aheadLeft = Body({-2.0f, 0.6f, 9.0f});
    Body({2.0f, 0.6f, 9.0f});
    SceneObject* behindRight = Body({2.5f, 0.6f, -3.5f});
    SceneObject* behindLeft = Body({-2.5f, 0.6f, -3.5f});
    SceneObject* far = Body({0.0f, 0.6f, 60.0f});
    Frames(1);
    behindRight->GetComponent<RigidBody>()->SetVelocity({-2.0f, 0.0f, 3.0f});
    behindLeft->GetComponent<RigidBody>()->SetVelocity({2.0f, 0.0f, 3.0f});
    SceneObject* car = world().CreateObject("Scanner");
    car->transform().SetPosition({0.0f, 0.6f, 0.0f});
    AICarRadar::Sight sight;
    const AICarRadar::Result first = AICarRadar::Scan(car->transform(), {}, cars, nullptr, 20.0f, sight);
    EXPECT_EQ(first.steer, AIObstacleRays::RayTerm(1.0f, Vector3(-2.0f, 0.0f, 9.0f).Magnitude(), 20.0f)) << "the car on the left";
    EXPECT_EQ(first.pushedBy, behindRight->GetComponent<RigidBody>());
    ExpectSameScan(car->transform(), {}, nullptr, sight);

    // In the same step (no physics in between): a far car moved against the nose, the nearest
    // ahead stopped, a pusher destroyed, a new car added to the list.
    far->transform().SetPosition({0.5f, 0.6f, 4.0f});
    aheadLeft->SetActive(false);
    world().DestroyImmediate(behindRight);
    Body({-1.0f, 0.6f, 15.0f});
    const AICarRadar::Result later = AICarRadar::Scan(car->transform(), {}, cars, nullptr, 20.0f, sight);
    EXPECT_TRUE(later.pushing);
    EXPECT_EQ(later.pushedBy, behindLeft->GetComponent<RigidBody>());
    ExpectSameScan(car->transform(), {}, nullptr, sight);
}

}  // namespace
}  // namespace arenatest
