// The collectable field: kinds and tags by child name, culling at 50 m, the spin and the
// 0.04 s cycle, on real pickup templates.

#include "engine/render/MeshRenderer.h"
#include "game/world/CollectableObjets.h"
#include "tests/game/world/WorldFixture.h"

using namespace engine;

namespace worldtest {
namespace {

// Builds a field of real pickups under one parent and checks how it sorts, tags, hides and spins
// them. MakeField leaves the field inactive, so a test can still change its settings; Activate
// then enables it, and the stepped frames let its cycle run. Pickup and Renderer read the lists
// the field fills itself, so they are used only after it has been activated and stepped. Both take
// the same index, which follows the order in which the pickups were given.
class CollectableFieldTest : public WorldTest {
protected:
    /// A field object (inactive until Activate) with pickups named as given, at these positions.
    CollectableObjets* MakeField(const std::vector<std::pair<std::string, Vector3>>& pickups,
                                 const std::string& templatePath = "Pickups/FiftyCoins") {
        fieldObject = world().CreateObject("Field");
        // Must come before the component is added: on an active object the field could sort its
        // children before a test has set the kind names.
        fieldObject->SetActive(false);
        for (const auto& [name, at] : pickups) {
            // The identity rotation is the baseline: the tests detect a spin as an angle away from
            // it.
            SceneObject* p = world().Instantiate(*Resources::Load(templatePath), at, Quaternion::Identity(), &fieldObject->transform());
            p->SetName(name);
            // Clears whatever tag the template brings, so a tag found later was set by the field.
            p->SetTag("Untagged");
        }
        field = fieldObject->AddComponent<CollectableObjets>();
        return field;
    }
    void Activate() { fieldObject->SetActive(true); }
    Transform& Pickup(size_t i) { return *field->collectableObjects.at(i); }
    MeshRenderer& Renderer(size_t i) { return *field->collectableRenderers.at(i); }

    SceneObject* fieldObject = nullptr;
    CollectableObjets* field = nullptr;
};

TEST_F(CollectableFieldTest, ChildrenAreSortedIntoKindsAndTaggedByName) {
    struct Case {
        const char* name;
        const char* tag;
    } cases[] = {
        {"Battery Name", "Battery"},          {"25 Coins Name", "TwentyFiveCoins"},   {"50 Coins Name", "FiftyCoins"},
        {"100 Coins Name", "HundredCoins"},   {"500 Coins Name", "FiveHundredCoins"}, {"Something Else", "Untagged"},
        {"battery name", "Untagged"},  // names compare exactly
    };
    std::vector<std::pair<std::string, Vector3>> pickups;
    for (const Case& c : cases) pickups.push_back({c.name, {0.0f, 1.0f, 500.0f}});
    MakeField(pickups);
    Activate();
    Frames(1);  // first enabled before the first frame tick
    ASSERT_EQ(field->collectableObjects.size(), std::size(cases));
    ASSERT_EQ(field->collectableRenderers.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Pickup(i).sceneObject().tag(), cases[i].tag) << cases[i].name;
        EXPECT_NE(field->collectableRenderers[i].Get(), nullptr) << "the coin's mesh sits on a child";
    }
    // One battery although two names spell it: the lower-case "battery name" is in the table too
    // and must not be counted.
    EXPECT_EQ(field->batteries.size(), 1u);
    EXPECT_EQ(field->fiveHundredDollars.size(), 1u);
}

TEST_F(CollectableFieldTest, AChildMatchingTwoNamesIsInBothListsAndKeepsTheLaterTag) {
    MakeField({{"Coin", {0.0f, 1.0f, 500.0f}}});
    // Both names are set before Activate because the children are sorted when the field is first
    // enabled.
    field->batteryName = "Coin";
    field->hundredDollarsName = "Coin";
    Activate();
    Frames(1);
    EXPECT_EQ(field->batteries.size(), 1u);
    EXPECT_EQ(field->hundredDollars.size(), 1u);
    EXPECT_EQ(Pickup(0).sceneObject().tag(), "HundredCoins");
}

TEST_F(CollectableFieldTest, PickupsAt50OrMoreAreHiddenAndCloserOnesShownAndSpun) {
    AddPlayer({0.0f, 1.0f, 0.0f});
    // The distances straddle the limit: 49.99 is inside, 50 is already outside. For "far" the
    // player's height of 1 counts: 30 across and 41 - 1 = 40 up give √(900 + 1600) = 50, while the
    // ground distance alone would be 30 and leave it visible.
    MakeField({{"near", {0.0f, 1.0f, 49.99f}},
               {"at 50", {0.0f, 1.0f, 50.0f}},
               {"far", {30.0f, 41.0f, 0.0f}},  // 3D distance 50
               {"collected", {0.0f, 1.0f, 10.0f}},
               {"unnamed kind", {0.0f, 1.0f, 20.0f}}});
    Activate();
    Frames(1);
    // Switched off by hand after the first frame, so finding it on later proves that a cycle
    // enabled it and not that it merely started that way.
    Renderer(0).SetEnabled(false);  // shown again by the field
    // At 10 m this one is well within range, so only its inactive state can explain a renderer
    // that stays off and a rotation that stays at zero.
    Pickup(3).sceneObject().SetActive(false);
    Renderer(3).SetEnabled(false);
    Frames(5);  // 0.1 s: two cycles
    EXPECT_TRUE(Renderer(0).enabled());
    EXPECT_FALSE(Renderer(1).enabled()) << "exactly 50 m is culled";
    EXPECT_FALSE(Renderer(2).enabled());
    EXPECT_FALSE(Renderer(3).enabled()) << "a collected pickup is left alone";
    EXPECT_TRUE(Renderer(4).enabled());
    // A cycle turns a pickup by 100 × 0.02 = 2 degrees, so a single one already passes the 1
    // degree threshold.
    EXPECT_GT(Quaternion::Angle(Pickup(0).rotation(), Quaternion::Identity()), 1.0f) << "spun";
    EXPECT_GT(Quaternion::Angle(Pickup(4).rotation(), Quaternion::Identity()), 1.0f) << "a child of no kind spins too";
    EXPECT_FLOAT_EQ(Quaternion::Angle(Pickup(1).rotation(), Quaternion::Identity()), 0.0f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(Pickup(3).rotation(), Quaternion::Identity()), 0.0f);
    // The turn is about the pickup's own up axis: it stays upright.
    EXPECT_NEAR(Vector3::Dot(Pickup(0).up(), Vector3::Up()), 1.0f, 1e-5f);
}

TEST_F(CollectableFieldTest, APickupOfSeveralMeshesIsHiddenAndShownWhole) {
    // The battery's look is a cell and a terminal, each with its own renderer.
    SceneObject* player = AddPlayer({0.0f, 1.0f, 0.0f});
    MakeField({{"Battery Name", {0.0f, 1.0f, 80.0f}}}, "Pickups/Battery");
    // The argument true includes inactive objects; it is needed because the field has not been
    // activated yet.
    const std::vector<MeshRenderer*> look = fieldObject->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_EQ(look.size(), 2u);
    Activate();
    Frames(5);
    for (MeshRenderer* part : look) EXPECT_FALSE(part->enabled()) << part->name() << " is 80 m away";
    // 80 - 60 leaves 20 m. The change shows only after the next cycle, so five more frames (0.1 s)
    // follow.
    player->transform().SetPosition({0.0f, 1.0f, 60.0f});
    Frames(5);
    for (MeshRenderer* part : look) EXPECT_TRUE(part->enabled()) << part->name() << " is 20 m away";
}

TEST_F(CollectableFieldTest, TheFirstCycleComes0Point04SecondsAfterTheFieldIsFirstEnabled) {
    AddPlayer({0.0f, 1.0f, 0.0f});
    MakeField({{"near", {0.0f, 1.0f, 5.0f}}});
    Activate();
    const double enabledAt = Time::timeAsDouble();
    int cycleFrame = -1;
    // Stops at the first frame that shows a turn, so the clock and the angle read afterwards
    // belong to exactly one cycle. If no turn comes within five frames, cycleFrame stays -1 and
    // the assertion below fails.
    for (int frame = 1; frame <= 5 && cycleFrame < 0; ++frame) {
        t->world().Step(0.01f);  // frames of 0.01 s
        if (Quaternion::Angle(Pickup(0).rotation(), Quaternion::Identity()) > 0.0f) cycleFrame = frame;
    }
    ASSERT_GT(cycleFrame, 0);
    EXPECT_GE(Time::timeAsDouble() - enabledAt, 0.04 - 1e-6) << "not at once";
    // The cycle can only run on a frame, so it may come up to one 0.01 s step after 0.04; the 1e-6
    // absorbs rounding in the summed time.
    EXPECT_LE(Time::timeAsDouble() - enabledAt, 0.05 + 1e-6);
    // One cycle turns by objectRotateSpeed × that frame's Δt.
    EXPECT_NEAR(Quaternion::Angle(Pickup(0).rotation(), Quaternion::Identity()), 100.0f * 0.01f, 1e-3f);
}

}  // namespace
}  // namespace worldtest
