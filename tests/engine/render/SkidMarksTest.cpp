// The skid-mark ring buffer: fixed capacity, oldest slot reused, strips that join marks.

#include "engine/render/SkidMarks.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class SkidMarksTest : public test::RenderTest {
protected:
    SkidMarks* MakeMarks(int capacity) {
        SceneObject* o = t.world.CreateObject("Skidmarks");
        // Settings are read when the component wakes; set them on a fresh component before Awake
        // the way a scene file would, by building it inactive first.
        o->SetActive(false);
        auto* s = o->AddComponent<SkidMarks>();
        s->maxMarks = capacity;
        o->SetActive(true);
        return s;
    }
    static Vector3 At(float z) { return {0, 0, z}; }
};

TEST_F(SkidMarksTest, BufferKeepsItsCapacityAndReusesTheOldestSlot) {
    SkidMarks* s = MakeMarks(4);
    ASSERT_EQ(s->capacity(), 4);
    int last = -1;
    std::vector<int> indices;
    for (int i = 0; i < 6; ++i) {
        last = s->AddSkidMark(At(static_cast<float>(i)), Vector3::Up(), 1.0f, last);
        indices.push_back(last);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 0, 1}));  // the 5th and 6th reuse the oldest
    EXPECT_EQ(s->markCount(), 4);
    EXPECT_EQ(s->capacity(), 4);
    EXPECT_NEAR(s->GetMark(0)->position.z, 4.0f, 1e-5f);  // slot 0 now holds mark 5
    EXPECT_NEAR(s->GetMark(2)->position.z, 2.0f, 1e-5f);
}

TEST_F(SkidMarksTest, StripsJoinConsecutiveMarksUntilTheirPreviousSlotIsReused) {
    SkidMarks* s = MakeMarks(4);
    int a = s->AddSkidMark(At(0), Vector3::Up(), 1.0f, -1);               // wheel 1: slot 0
    int other = s->AddSkidMark({5, 0, 0}, Vector3::Up(), 1.0f, -1);      // wheel 2: slot 1
    int b = s->AddSkidMark(At(1), Vector3::Up(), 0.5f, a);                // wheel 1: slot 2
    EXPECT_FALSE(s->HasSegment(a));  // a strip start
    ASSERT_TRUE(s->HasSegment(b));
    // Edges lie across the strip, markWidth apart, raised by groundOffset.
    const SkidMarks::Mark& mb = *s->GetMark(b);
    EXPECT_NEAR(Vector3::Distance(mb.left, mb.right), s->markWidth, 1e-5f);
    EXPECT_NEAR(mb.left.z, 1.0f, 1e-5f);
    EXPECT_NEAR(mb.position.y, s->groundOffset, 1e-6f);
    EXPECT_NEAR(Vector3::Distance(s->GetMark(a)->left, s->GetMark(a)->right), s->markWidth, 1e-5f);

    // Wheel 2 goes on into slots 3 and 0: a's slot is reused, so b no longer joins anything.
    other = s->AddSkidMark({5, 0, 1}, Vector3::Up(), 1.0f, other);
    other = s->AddSkidMark({5, 0, 2}, Vector3::Up(), 1.0f, other);
    EXPECT_EQ(other, a);
    EXPECT_FALSE(s->HasSegment(b));
    EXPECT_TRUE(s->HasSegment(other));
    // Wheel 1 goes on from b into slot 1: a new segment b -> c.
    int c = s->AddSkidMark(At(2), Vector3::Up(), 1.0f, b);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(s->HasSegment(c));
}

TEST_F(SkidMarksTest, IntensityDistanceAndJumpRules) {
    SkidMarks* s = MakeMarks(16);
    int a = s->AddSkidMark(At(0), Vector3::Up(), 3.0f, -1);
    EXPECT_FLOAT_EQ(s->GetMark(a)->intensity, 1.0f);                         // clamped to 1
    EXPECT_EQ(s->AddSkidMark(At(0.05f), Vector3::Up(), 1.0f, a), a);          // too close: no new mark
    EXPECT_EQ(s->AddSkidMark(At(1), Vector3::Up(), 0.0f, a), -1);             // no slip: the strip ends
    EXPECT_EQ(s->markCount(), 1);
    int far = s->AddSkidMark(At(50), Vector3::Up(), 1.0f, a);                 // a jump: new strip
    EXPECT_FALSE(s->HasSegment(far));
    s->Clear();
    EXPECT_EQ(s->markCount(), 0);
    EXPECT_EQ(s->GetMark(a), nullptr);
    EXPECT_EQ(s->AddSkidMark(At(0), Vector3::Up(), 1.0f, -1), 0);
}

TEST_F(SkidMarksTest, CapacityComesFromTheSceneFile) {
    std::string file = WriteScene(R"({"objects": [{"name": "Skidmarks", "components": [{"type": "SkidMarks", "maxMarks": 8}]}]})");
    std::string error;
    ASSERT_TRUE(t.scenes->LoadSceneFile(file, "Skids", &error)) << error;
    ASSERT_EQ(render->skidMarks().size(), 1u);
    EXPECT_EQ(render->skidMarks()[0]->capacity(), 8);
}

}  // namespace
