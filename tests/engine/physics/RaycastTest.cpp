// Raycasts: nearest hit, layer masks, triggers, rays from inside a body, fans of rays from one
// point, and the two sensor patterns the game relies on (side sensors of the player car,
// obstacle ray of traffic).

#include "engine/data/Reflect.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>

using namespace engine;
using namespace physics_test;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

/// Casts along +z from the origin in its FixedUpdate, runs the step's script between the casts
/// and keeps what each cast saw (the hit's z, or -1).
class StepProbe : public Component {
    OVERTAKE_COMPONENT(StepProbe)
public:
    std::function<void(StepProbe&)> script;
    std::vector<float> seen;
    void Cast() {
        RaycastHit hit;
        seen.push_back(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100) ? hit.point.z : -1.0f);
    }
    void FixedUpdate() override {
        if (script) script(*this);
        script = nullptr;
    }
    void OnTriggerEnter(Collider&) override {
        if (onTrigger) onTrigger(*this);
    }
    std::function<void(StepProbe&)> onTrigger;  ///< runs in the contact delivery after the step
};
void StepProbe::Reflect(TypeBuilder<StepProbe>&) {}
OVERTAKE_REGISTER_COMPONENT(StepProbe)

class RaycastTest : public PhysicsScene {
protected:
    void SetUp() override {
        // Along +z from the origin: a box on layer 8 at 5, one on layer 9 at 10, a trigger at 3.
        StaticBox("Eight", {0, 0, 5}, {1, 1, 1})->SetLayer(8);
        StaticBox("Nine", {0, 0, 10}, {1, 1, 1})->SetLayer(9);
        SceneObject* zone = StaticBox("Zone", {0, 0, 3}, {1, 1, 1});
        zone->GetComponent<BoxCollider>()->isTrigger = true;
    }
    std::string Hit(int mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, float distance = 100.0f) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, distance, mask, q)) return "none";
        return hit.sceneObject->name();
    }
};

TEST_F(RaycastTest, LayerMasksDistanceAndTriggers) {
    struct Case {
        int mask;
        QueryTriggerInteraction q;
        float distance;
        const char* expect;
    } cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 100, "Eight"},   // triggers skipped by default
        {1 << 9, QueryTriggerInteraction::UseGlobal, 100, "Nine"},               // layer 8 not in the mask
        {(1 << 8) | (1 << 9), QueryTriggerInteraction::UseGlobal, 4, "none"},    // too short
        {1 << 10, QueryTriggerInteraction::UseGlobal, 100, "none"},
        {Physics::AllLayers, QueryTriggerInteraction::Collide, 100, "Zone"},      // asked for triggers
        {1 << 8, QueryTriggerInteraction::Collide, 100, "Eight"},                // trigger on layer 0
    };
    for (const Case& c : cases) EXPECT_EQ(Hit(c.mask, c.q, c.distance), c.expect) << "mask " << c.mask;
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(Hit(Physics::AllLayers), "Zone");
}

TEST_F(RaycastTest, HitReportsPointNormalDistanceAndTheBody) {
    RigidBody* car = Box("Car", {0, 0, 20}, {2, 1, 4});
    car->useGravity = false;
    SceneObject* roof = t.world.CreateObject("Roof", &car->transform());
    roof->transform().SetLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider>()->size = {2, 1, 2};
    roof->SetLayer(8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 15}, {0, 0, 1}, hit, 100, 1 << 8));
    EXPECT_EQ(hit.collider, roof->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, car);
    EXPECT_EQ(hit.sceneObject, &car->sceneObject()) << "the body's object for a child collider";
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 19.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // Moved by code before any step: the query sees the new place.
    car->transform().SetPosition({0, 0, 40});
    ASSERT_TRUE(Physics::Raycast({0, 1, 15}, {0, 0, 1}, hit, 100, 1 << 8));
    EXPECT_NEAR(hit.point.z, 39.0f, 1e-3f);
}

TEST_F(RaycastTest, AFanAnswersEachRayAsRaycastDoes) {
    // Beside the fixture's boxes and trigger on +z: a sphere (Bullet's own ray test), a body
    // whose roof is on layer 8, and a box round the origin that no ray sees from inside.
    SceneObject* ball = t.world.CreateObject("Ball");
    ball->transform().SetPosition({6, 0, 6});
    ball->AddComponent<SphereCollider>()->radius = 1.0f;
    RigidBody* car = Box("Car", {-6, 0, 6}, {2, 1, 4});
    car->useGravity = false;
    SceneObject* roof = t.world.CreateObject("Roof", &car->transform());
    roof->transform().SetLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider>()->size = {2, 1, 2};
    roof->SetLayer(8);
    StaticBox("Around", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Steps(1);
    std::array<FanRay, 8> fan;
    const std::pair<Vector3, float> rays[] = {
        {{0, 0, 1}, 100},     // the trigger, then Eight, then Nine
        {{0, 0, 1}, 7},       // Eight within reach
        {{1, 0, 1}, 20},      // the ball
        {{-1, 0.18f, 1}, 20}, // the car's roof
        {{-1, 0, 1}, 20},     // the car's body
        {{0, 1, 0}, 50},      // nothing
        {{0, 0, 0}, 50},      // no direction
        {{0, 0, 1}, 0},       // no length
    };
    for (int mask : {Physics::AllLayers, 1 << 8, 1 << 9, 1})
        for (QueryTriggerInteraction q : {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Collide}) {
            for (size_t i = 0; i < fan.size(); ++i) {
                fan[i].direction = rays[i].first;
                fan[i].maxDistance = rays[i].second;
            }
            Physics::RaycastFan({0, 0, 0}, fan, mask, q);
            for (size_t i = 0; i < fan.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "mask " << mask << ", ray " << i);
                RaycastHit one;
                ASSERT_EQ(fan[i].hit, Physics::Raycast({0, 0, 0}, rays[i].first, one, rays[i].second, mask, q));
                if (!fan[i].hit) continue;
                EXPECT_EQ(fan[i].result.collider, one.collider);
                EXPECT_EQ(fan[i].result.sceneObject, one.sceneObject);
                EXPECT_FLOAT_EQ(fan[i].result.distance, one.distance);
                EXPECT_EQ(fan[i].result.normal, one.normal);
            }
        }
    EXPECT_TRUE(fan[2].hit && fan[2].result.sceneObject == ball) << "the last pass sees layer 0: the ball";
}

TEST_F(RaycastTest, AFanThroughACrowdAnswersEachRayAsRaycastDoes) {
    // A crowd of 120 bodies round the origin (every fourth on layer 8, so that the fan's
    // layer mask passes most of them over) and static posts among them: the fan's one walk of
    // the tree, entering only the nodes its rays cross, finds what each ray finds alone.
    for (int i = 0; i < 120; ++i) {
        const float a = 0.7f * static_cast<float>(i), r = 4.0f + 0.25f * static_cast<float>(i);
        RigidBody* body = Box("Car " + std::to_string(i), {r * std::sin(a), 0.0f, r * std::cos(a)}, {2, 1, 4});
        body->useGravity = false;
        if (i % 4 == 0) body->sceneObject().SetLayer(8);
        if (i % 10 == 0) StaticBox("Post " + std::to_string(i), {r * std::cos(a), 0.0f, r * std::sin(a)}, {0.5f, 2, 0.5f});
    }
    Steps(1);
    std::array<FanRay, 6> fan;
    for (float heading = 0.0f; heading < 360.0f; heading += 37.0f)
        for (int mask : {Physics::AllLayers, 1 << 8, 1}) {
            for (size_t i = 0; i < fan.size(); ++i) {
                fan[i].direction = Quaternion::AngleAxis(heading + 9.0f * static_cast<float>(i), Vector3::Up()) * Vector3::Forward();
                fan[i].maxDistance = 6.0f + 5.0f * static_cast<float>(i);
            }
            Physics::RaycastFan({0.5f, 0.0f, -0.5f}, fan, mask);
            for (size_t i = 0; i < fan.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "heading " << heading << ", mask " << mask << ", ray " << i);
                RaycastHit one;
                ASSERT_EQ(fan[i].hit, Physics::Raycast({0.5f, 0.0f, -0.5f}, fan[i].direction, one, fan[i].maxDistance, mask));
                if (fan[i].hit) EXPECT_EQ(fan[i].result.collider, one.collider);
            }
        }
}

TEST_F(RaycastTest, TrafficObstacleRayFromInsideItsOwnCarSeesOnlyTheCarAhead) {
    const int traffic = 1 << 12;
    RigidBody* self = Box("Self", {0, 0, 30}, {1.8f, 1.4f, 4.2f}, 1200);
    self->useGravity = false;
    self->sceneObject().SetLayer(12);
    RigidBody* ahead = Box("Ahead", {0, 0, 37}, {1.8f, 1.4f, 4.2f}, 1200);
    ahead->useGravity = false;
    ahead->sceneObject().SetLayer(12);
    RaycastHit hit;
    Vector3 origin = self->transform().position();
    ASSERT_TRUE(Physics::Raycast(origin, self->transform().forward(), hit, 10, traffic));
    EXPECT_EQ(hit.sceneObject, &ahead->sceneObject());
    ahead->transform().SetPosition({0, 0, 45});
    EXPECT_FALSE(Physics::Raycast(origin, self->transform().forward(), hit, 10, traffic)) << "nothing within 10 m";
}

TEST_F(RaycastTest, NearMissSideSensorsSeeATrafficCarBesideThePlayer) {
    // The player's pivot, rays of 1.5 (15° down) and 1.0 (level) to each side, traffic only.
    const int traffic = 1 << 12;
    RigidBody* player = Box("Player", {0, 0.6f, 0}, {1.8f, 1.2f, 4.2f}, 1500);
    player->useGravity = false;
    RigidBody* passing = Box("TrafficCar", {-2.2f, 0.6f, 1}, {1.8f, 1.4f, 4.2f}, 1200);
    passing->useGravity = false;
    passing->sceneObject().SetLayer(12);
    Transform& p = player->transform();
    float c = std::cos(15.0f * Mathf::Deg2Rad), s = std::sin(15.0f * Mathf::Deg2Rad);
    RaycastHit hit;
    bool left = Physics::Raycast(p.position(), p.TransformDirection({-c, -s, 0}), hit, 1.5f, traffic) ||
                Physics::Raycast(p.position(), p.TransformDirection({-1, 0, 0}), hit, 1.0f, traffic);
    EXPECT_TRUE(left);
    EXPECT_EQ(hit.sceneObject->name(), "TrafficCar");
    bool right = Physics::Raycast(p.position(), p.TransformDirection({c, -s, 0}), hit, 1.5f, traffic) ||
                 Physics::Raycast(p.position(), p.TransformDirection({1, 0, 0}), hit, 1.0f, traffic);
    EXPECT_FALSE(right);
    EXPECT_EQ(Physics::RaycastAll({-5, 0.6f, 1}, {1, 0, 0}, 10).size(), 2u) << "both cars along one line";
}

}  // namespace

// Bullet's default convex ray test loses centimetres on very large boxes; wheels standing on
// a long road segment rely on exact hits.
class RaycastPrecision : public PhysicsScene {};

TEST_F(RaycastPrecision, RaysOntoAVeryLargeBoxHitItsSurfaceExactly) {
    StaticBox("Road", {0, -0.5f, 0}, {400, 1, 12000});
    for (float z : {-5000.0f, -1234.5f, 0.0f, 777.7f, 5999.0f}) {
        for (float x : {-150.0f, 0.3f, 199.0f}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 0.8f, z}, Vector3::Down(), hit, 2.0f)) << x << ", " << z;
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << x << ", " << z;
            EXPECT_NEAR(hit.distance, 0.8f, 1e-3f);
        }
    }
}

// Bodies made of several boxes are ray-tested exactly, child by child.
TEST_F(RaycastPrecision, ABodyOfSeveralBoxesReportsTheChildColliderTheRayEnters) {
    // A car-like body turned 90° about y: its +z is world +x. Lower box 4 m long, a cabin
    // box above and behind it on a child object, and a child sphere on a second body.
    SceneObject* root = t.world.CreateObject("Car");
    root->transform().SetPositionAndRotation({10, 1, 0}, Quaternion::Euler(0, 90, 0));
    auto* lower = root->AddComponent<BoxCollider>();
    lower->size = {2, 1, 4};
    RigidBody* body = root->AddComponent<RigidBody>();
    body->useGravity = false;
    SceneObject* cabin = t.world.CreateObject("Cabin");
    cabin->transform().SetParent(&root->transform(), false);
    cabin->transform().SetLocalPosition({0, 1, -1});
    auto* cabinBox = cabin->AddComponent<BoxCollider>();
    cabinBox->size = {1.6f, 1, 2};
    Steps(1);

    RaycastHit hit;
    // Along +x at the lower box's height: it spans x 8..12.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 50));
    EXPECT_EQ(hit.collider, lower);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.x, 8.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // At the cabin's height: local z -2..0 is world x 8..10.
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {1, 0, 0}, hit, 50));
    EXPECT_EQ(hit.collider, cabinBox);
    EXPECT_NEAR(hit.point.x, 8.0f, 1e-4f);
    // Down through the cabin into the lower box; from inside the lower box, nothing of it.
    ASSERT_TRUE(Physics::Raycast({9, 5, 0}, Vector3::Down(), hit, 10));
    EXPECT_EQ(hit.collider, cabinBox);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll({9, 5, 0}, Vector3::Down(), 10).size(), 2u);
    EXPECT_FALSE(Physics::Raycast({11.5f, 1, 0}, Vector3::Down(), hit, 10)) << "starts inside the lower box";
    // A body with a sphere among its colliders still gets Bullet's own test.
    auto* sphere = cabin->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->center = {0, 1, 0};
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({9, 5, 0}, Vector3::Down(), hit, 10));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.point.y, 3.0f + 0.5f, 0.05f);
}

// Many rays in one step share one hand-over to Bullet; each must still see every change made
// before it.
TEST_F(RaycastPrecision, EachQuerySeesWhatCodeChangedBeforeIt) {
    SceneObject* wall = StaticBox("Wall", {0, 0, 10}, {4, 4, 1});
    SceneObject* parent = t.world.CreateObject("Parent");
    SceneObject* child = StaticBox("Child", {0, 0, 0}, {4, 4, 1});
    child->transform().SetParent(&parent->transform(), false);
    parent->transform().SetPosition({0, 0, 30});
    Steps(1);
    auto nearest = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100) ? hit.point.z : -1.0f;
    };
    EXPECT_NEAR(nearest(), 9.5f, 1e-4f);
    EXPECT_NEAR(nearest(), 9.5f, 1e-4f) << "nothing changed";
    wall->transform().SetPosition({0, 0, 20});
    EXPECT_NEAR(nearest(), 19.5f, 1e-4f) << "moved";
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_NEAR(nearest(), 29.5f, 1e-4f) << "disabled";
    parent->transform().SetPosition({0, 0, 25});
    EXPECT_NEAR(nearest(), 24.5f, 1e-4f) << "its parent moved";
    StaticBox("New", {0, 0, 5}, {4, 4, 1});
    EXPECT_NEAR(nearest(), 4.5f, 1e-4f) << "added";
    t.world.Find("New")->SetActive(false);
    EXPECT_NEAR(nearest(), 24.5f, 1e-4f) << "deactivated";
}

// The rays of one physics step share the sync of its first ray: a collider code teleports
// after that ray is seen where it was until the step has run (one hand-over, with the step),
// unless SyncTransforms() is asked for; a collider switched off or added is seen at once. The
// contact callbacks after the step see every move again.
TEST_F(RaycastPrecision, RaysOfOneStepShareItsFirstSync) {
    SceneObject* wall = StaticBox("Wall", {0, 0, 10}, {4, 4, 1});
    StaticBox("Back", {0, 0, 40}, {4, 4, 1});
    StepProbe* probe = t.world.CreateObject("Probe")->AddComponent<StepProbe>();
    Steps(1);

    probe->script = [wall](StepProbe& p) {
        p.Cast();
        wall->transform().SetPosition({0, 0, 20});
        p.Cast();  // the teleport waits for the step
        Physics::SyncTransforms();
        p.Cast();
        wall->transform().SetPosition({0, 0, 30});
        p.Cast();  // waits again
    };
    Steps(1);
    EXPECT_THAT(probe->seen, Pointwise(FloatNear(1e-4f), {9.5f, 9.5f, 19.5f, 19.5f}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.point.z, 29.5f, 1e-4f) << "after the step (and outside a step) every move is seen";

    probe->seen.clear();
    probe->script = [this, wall](StepProbe& p) {
        p.Cast();
        wall->transform().SetPosition({0, 0, 10});
        wall->GetComponent<BoxCollider>()->SetEnabled(false);
        p.Cast();  // switched off: seen at once
        StaticBox("New", {0, 0, 5}, {4, 4, 1});
        p.Cast();  // added: seen at once
    };
    Steps(1);
    EXPECT_THAT(probe->seen, Pointwise(FloatNear(1e-4f), {29.5f, 39.5f, 4.5f}));

    // A body at rest inside a trigger: its first contact is delivered after the next step.
    probe->seen.clear();
    t.world.Find("New")->SetActive(false);
    StaticBox("Zone", {50, 0, 0}, {2, 2, 2})->GetComponent<BoxCollider>()->isTrigger = true;
    RigidBody* body = Box("Body", {50, 0, 0});
    body->useGravity = false;
    StepProbe* inside = body->sceneObject().AddComponent<StepProbe>();
    SceneObject* back = t.world.Find("Back");
    inside->onTrigger = [back](StepProbe& p) {
        p.Cast();
        back->transform().SetPosition({0, 0, 30});
        p.Cast();
    };
    probe->script = [](StepProbe& p) { p.Cast(); };
    Steps(1);
    EXPECT_THAT(probe->seen, Pointwise(FloatNear(1e-4f), {39.5f}));
    EXPECT_THAT(inside->seen, Pointwise(FloatNear(1e-4f), {39.5f, 29.5f}));
}
