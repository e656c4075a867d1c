// Transform: a change marks the cached world placement of a subtree stale only down to the
// parts already stale, so a part that nobody read between two moves must still follow both,
// and its Version() must change with every move above it.

#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

struct Chain {
    Transform *root, *mid, *leaf;
};

Chain MakeChain(World& world) {
    SceneObject* root = world.CreateObject("Root");
    SceneObject* mid = world.CreateObject("Mid", &root->transform());
    SceneObject* leaf = world.CreateObject("Leaf", &mid->transform());
    mid->transform().SetLocalPosition({0, 1, 0});
    leaf->transform().SetLocalPosition({0, 0, 2});
    return {&root->transform(), &mid->transform(), &leaf->transform()};
}

TEST(TransformTest, EveryPartFollowsEveryMoveAboveItWhateverWasReadBetween) {
    struct Case {
        const char* name;
        std::function<void(const Chain&)> between;  // reads (or not) between two moves of the root
    };
    const Case cases[] = {
        {"nothing read", [](const Chain&) {}},
        {"only the middle read", [](const Chain& c) { (void)c.mid->position(); }},
        {"only the leaf read", [](const Chain& c) { (void)c.leaf->position(); }},
        {"the middle moved", [](const Chain& c) { c.mid->SetLocalPosition({0, 3, 0}); }},
    };
    for (const Case& k : cases) {
        test::TestWorld t;
        Chain c = MakeChain(t.world);
        (void)c.leaf->position();  // everything read once: all caches fresh
        const uint64_t before = c.leaf->Version();
        c.root->SetPosition({10, 0, 0});
        const uint64_t afterFirst = c.leaf->Version();
        k.between(c);
        c.root->SetRotation(Quaternion::Euler(0, 90, 0));  // +z turns to +x
        const float midY = c.mid->localPosition().y;
        const Vector3 leaf = c.leaf->position();
        EXPECT_NEAR(leaf.x, 12.0f, 1e-4f) << k.name;
        EXPECT_NEAR(leaf.y, midY, 1e-4f) << k.name;
        EXPECT_NEAR(leaf.z, 0.0f, 1e-4f) << k.name;
        EXPECT_NE(afterFirst, before) << k.name;
        EXPECT_NE(c.leaf->Version(), afterFirst) << k.name;
        EXPECT_EQ(c.leaf->Version(), Transform::LatestVersion()) << k.name << ": the newest change is above it";
    }
}

TEST(TransformTest, AMoveBelowLeavesTheVersionsAboveAlone) {
    test::TestWorld t;
    Chain c = MakeChain(t.world);
    const uint64_t root = c.root->Version(), mid = c.mid->Version(), leaf = c.leaf->Version();
    c.leaf->SetLocalPosition({0, 0, 5});
    EXPECT_EQ(c.root->Version(), root);
    EXPECT_EQ(c.mid->Version(), mid);
    EXPECT_NE(c.leaf->Version(), leaf);
    EXPECT_EQ(c.leaf->Version(), c.leaf->Version()) << "reading changes nothing";
}

}  // namespace
