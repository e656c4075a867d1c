// A collider setting written after the collider is simulated reaches Bullet with the next
// step, whichever way it is written: by code, through its reflected field (what scene data
// and cloning use), by moving or scaling a parent, or by changing the object's layer. The step
// compares settings only after a write, so a write path that went uncounted would leave Bullet
// with the old shape: each row checks what a ray sees before and after.

#include "engine/data/LoadContext.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace physics_test {
namespace {

constexpr float kRayTop = 10.0f;  ///< rays start here, straight down
/// Metres: Bullet's ray test of convex shapes (capsules, hulls with their margin) is off by
/// up to a centimetre; the rows' shapes differ by a quarter of a metre at least.
constexpr float kTolerance = 0.02f;

/// Height of the first solid thing under (x, z), or -1 for none.
float TopAt(float x, float z = 0.0f, int layerMask = ~0) {
    RaycastHit hit;
    if (!Physics::Raycast({x, kRayTop, z}, Vector3::Down(), hit, 20.0f, layerMask)) return -1.0f;
    return kRayTop - hit.distance;
}

/// Writes a setting as scene data does: through the field the type lists by name.
void WriteField(Component& c, const std::string& field, const nlohmann::json& value) {
    const FieldInfo* info = c.Type().FindField(field);
    ASSERT_NE(info, nullptr) << field;
    LoadContext ctx("test");
    info->read(&c, value, ctx);
}

std::vector<Vector3> CubePoints(float half) {
    std::vector<Vector3> p;
    for (int i = 0; i < 8; ++i) p.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    return p;
}

struct Row {
    const char* what;
    bool onBody;  ///< a kinematic body's own collider (rebuilt compound) instead of a static one
    std::function<Collider*(SceneObject&)> make;
    const char* field;  ///< reflected name of the setting written
    nlohmann::json value;
    std::function<void(Collider&)> write;  ///< the same write by code
    float before, after;                   ///< top of the shape under the ray (-1: no hit)
};

class ColliderSettingTest : public PhysicsScene {
protected:
    /// Builds the row's collider at x, lets it be simulated, writes, steps once.
    void Check(const Row& row, float x, bool byField) {
        SceneObject* o = t.world.CreateObject(row.what);
        o->transform().SetPosition({x, 0, 0});
        Collider* c = row.make(*o);
        if (row.onBody) o->AddComponent<RigidBody>()->isKinematic = true;
        Steps(3);
        const char* path = byField ? "field" : "code";
        EXPECT_NEAR(TopAt(x), row.before, kTolerance) << row.what << " before, by " << path;
        if (byField) WriteField(*c, row.field, row.value);
        else row.write(*c);
        Steps(1);
        EXPECT_NEAR(TopAt(x), row.after, kTolerance) << row.what << " after, by " << path;
    }
};

template <typename T>
T& As(Collider& c) {
    return static_cast<T&>(c);
}

TEST_F(ColliderSettingTest, EverySettingWrittenByCodeOrByFieldReachesBulletWithTheNextStep) {
    auto box = [](SceneObject& o) -> Collider* { return o.AddComponent<BoxCollider>(); };
    auto capsuleAlongX = [](SceneObject& o) -> Collider* {
        auto* c = o.AddComponent<CapsuleCollider>();
        c->direction = 0;
        return c;
    };
    auto cubeMesh = [](SceneObject& o) -> Collider* {
        auto* m = o.AddComponent<MeshCollider>();
        m->convex = true;
        m->points = CubePoints(0.5f);
        return m;
    };
    auto namedMesh = [](SceneObject& o) -> Collider* {
        auto* m = o.AddComponent<MeshCollider>();
        m->mesh = "Cube";
        return m;
    };
    const std::vector<Row> rows = {
        // A 1 m cube grows to 3 m tall: its top goes from 0.5 to 1.5.
        {"box size", false, box, "size", {1, 3, 1}, [](Collider& c) { As<BoxCollider>(c).size = {1, 3, 1}; }, 0.5f, 1.5f},
        {"box size on a body", true, box, "size", {1, 3, 1}, [](Collider& c) { As<BoxCollider>(c).size = {1, 3, 1}; }, 0.5f, 1.5f},
        // The shape moves up 1 m within its object.
        {"center", false, box, "center", {0, 1, 0}, [](Collider& c) { c.center = {0, 1, 0}; }, 0.5f, 1.5f},
        {"center on a body", true, box, "center", {0, 1, 0}, [](Collider& c) { c.center = {0, 1, 0}; }, 0.5f, 1.5f},
        // A trigger is not seen by rays that ignore triggers.
        {"trigger flag", false, box, "isTrigger", true, [](Collider& c) { c.isTrigger = true; }, 0.5f, -1.0f},
        {"trigger flag on a body", true, box, "isTrigger", true, [](Collider& c) { c.isTrigger = true; }, 0.5f, -1.0f},
        {"sphere radius", false, [](SceneObject& o) -> Collider* { return o.AddComponent<SphereCollider>(); }, "radius", 1.25,
         [](Collider& c) { As<SphereCollider>(c).radius = 1.25f; }, 0.5f, 1.25f},
        // Along x, a capsule's top is its radius; stood up along y it is half its height.
        {"capsule radius", false, capsuleAlongX, "radius", 0.75, [](Collider& c) { As<CapsuleCollider>(c).radius = 0.75f; }, 0.5f, 0.75f},
        {"capsule direction", false, capsuleAlongX, "direction", 1, [](Collider& c) { As<CapsuleCollider>(c).direction = 1; }, 0.5f, 1.0f},
        {"capsule height", false, [](SceneObject& o) -> Collider* { return o.AddComponent<CapsuleCollider>(); }, "height", 3.0,
         [](Collider& c) { As<CapsuleCollider>(c).height = 3.0f; }, 1.0f, 1.5f},
        {"mesh points", false, cubeMesh, "points", {{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}, {-1, 1, -1}},
         [](Collider& c) { As<MeshCollider>(c).points = {{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}, {-1, 1, -1}}; }, 0.5f, 1.0f},
        // The built-in plane lies at the object's origin, facing up.
        {"mesh name", false, namedMesh, "mesh", "Plane", [](Collider& c) { As<MeshCollider>(c).mesh = "Plane"; }, 0.5f, 0.0f},
    };
    float x = 0.0f;
    for (const Row& row : rows)
        for (bool byField : {false, true}) {
            Check(row, x, byField);
            x += 10.0f;
        }
}

TEST_F(ColliderSettingTest, PointsChangedInPlaceReachBullet) {
    SceneObject* o = t.world.CreateObject("Hull");
    auto* m = o->AddComponent<MeshCollider>();
    m->convex = true;
    m->points = CubePoints(0.5f);
    Steps(3);
    EXPECT_NEAR(TopAt(0.0f), 0.5f, kTolerance);
    for (Vector3& p : m->points.Edit()) p = p * 2.0f;
    Steps(1);
    EXPECT_NEAR(TopAt(0.0f), 1.0f, kTolerance) << "a hull grown through Edit() is rebuilt";
}

TEST_F(ColliderSettingTest, MovesAndScalesOfParentsAndLayerChangesReachBullet) {
    // Static colliders under a parent and on a kinematic body's child, left alone for a while.
    SceneObject* parent = t.world.CreateObject("Parent");
    SceneObject* child = t.world.CreateObject("Child");
    child->transform().SetParent(&parent->transform(), false);
    child->AddComponent<BoxCollider>();
    SceneObject* carrier = t.world.CreateObject("Carrier");
    carrier->transform().SetPosition({20, 0, 0});
    carrier->AddComponent<RigidBody>()->isKinematic = true;
    SceneObject* part = t.world.CreateObject("Part");
    part->transform().SetParent(&carrier->transform(), false);
    part->AddComponent<BoxCollider>();
    Steps(3);
    ASSERT_NEAR(TopAt(0.0f), 0.5f, kTolerance);
    ASSERT_NEAR(TopAt(20.0f), 0.5f, kTolerance);

    parent->transform().SetLocalScale({1, 4, 1});
    carrier->transform().SetLocalScale({1, 2, 1});
    Steps(1);
    EXPECT_NEAR(TopAt(0.0f), 2.0f, kTolerance) << "a parent's scale grows its static child";
    EXPECT_NEAR(TopAt(20.0f), 1.0f, kTolerance) << "a body's scale grows its child's part of the compound";

    parent->transform().SetPosition({0, 0, 30});
    Steps(1);
    EXPECT_FLOAT_EQ(TopAt(0.0f), -1.0f) << "the static child left with its parent";
    EXPECT_NEAR(TopAt(0.0f, 30.0f), 2.0f, kTolerance);

    // A layer change of a static collider's object: a ray masked to the new layer sees it.
    constexpr int kLayer = 9;
    EXPECT_FLOAT_EQ(TopAt(0.0f, 30.0f, 1 << kLayer), -1.0f);
    child->SetLayer(kLayer);
    Steps(1);
    EXPECT_NEAR(TopAt(0.0f, 30.0f, 1 << kLayer), 2.0f, kTolerance) << "the collider is on its object's new layer";
    EXPECT_FLOAT_EQ(TopAt(0.0f, 30.0f, 1), -1.0f) << "and no longer on the default one";
}

TEST_F(ColliderSettingTest, StaticCollidersSharingAnObjectFollowEveryMove) {
    // Two static shapes on one object and one on its child; the object moves again and again,
    // with and without anything reading its placement in between, and one shape goes away.
    SceneObject* o = t.world.CreateObject("Sign");
    auto* low = o->AddComponent<BoxCollider>();
    auto* high = o->AddComponent<BoxCollider>();
    high->center = {4, 2, 0};  // top at 2.5, 4 m to the side
    SceneObject* child = t.world.CreateObject("Plate");
    child->transform().SetParent(&o->transform(), false);
    child->transform().SetLocalPosition({-4, 0, 0});
    child->AddComponent<SphereCollider>();
    Steps(2);
    for (int move = 1; move <= 3; ++move) {
        const float z = 10.0f * static_cast<float>(move);
        o->transform().SetPosition({0, 0, z - 5.0f});
        o->transform().SetPosition({0, 0, z});  // moved twice before the step
        Steps(1);
        EXPECT_NEAR(TopAt(0.0f, z), 0.5f, kTolerance) << "move " << move;
        EXPECT_NEAR(TopAt(4.0f, z), 2.5f, kTolerance) << "move " << move;
        EXPECT_NEAR(TopAt(-4.0f, z), 0.5f, kTolerance) << "the child's shape, move " << move;
        EXPECT_FLOAT_EQ(TopAt(0.0f, z - 10.0f), -1.0f) << "nothing left behind, move " << move;
    }
    low->SetEnabled(false);
    o->transform().SetPosition({0, 0, 50});
    Steps(1);
    EXPECT_FLOAT_EQ(TopAt(0.0f, 50.0f), -1.0f) << "the disabled shape is gone";
    EXPECT_NEAR(TopAt(4.0f, 50.0f), 2.5f, kTolerance) << "the other one still follows its object";
    EXPECT_NEAR(TopAt(-4.0f, 50.0f), 0.5f, kTolerance);
}

}  // namespace
}  // namespace physics_test
