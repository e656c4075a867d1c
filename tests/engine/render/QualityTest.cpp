// Quality levels: the level is clamped and each level changes what the renderer does
// (draw distance, shadows, antialiasing, how many lights).

#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Each test sets a quality level, then reads either the level's own numbers or the CameraView that
// BuildView makes for one camera, so no window is needed. The level is process-wide: the fixture
// puts it at 3 before and after each test, and the loops move it from there. The scene stays as it
// is while a loop runs, so a difference between two views comes from the level alone. A view shows
// the state at the time of the call, so BuildView is called again after each change.
class QualityTest : public test::RenderTest {};

TEST_F(QualityTest, LevelsAreClampedAndNamed) {
    // Valid levels run from 0 to 5, one for each of the six names below: -2 is raised to 0 and 9
    // is lowered to 5.
    struct Case {
        int set, expected;
    } cases[] = {{0, 0}, {5, 5}, {3, 3}, {-2, 0}, {9, 5}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.set);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << c.set;
    }
    EXPECT_EQ(QualitySettings::names(),
              (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    QualitySettings::SetQualityLevel(4);
    EXPECT_EQ(QualitySettings::Current().name, "Beautiful");
}

TEST_F(QualityTest, DrawDistanceScalesTheFarPlaneAndCullsFarObjects) {
    Camera* cam = MakeCamera({});
    cam->farClipPlane = 1000.0f;
    // The box is 600 ahead: beyond the far plane of 300 at level 0 (0.3 x 1000), but inside the
    // 700 of level 2.
    MeshRenderer* far = MakeBox({0, 0, 600});
    struct Case {
        int level;
        float farPlane;
        bool farBoxDrawn;
    } cases[] = {
        {0, 300.0f, false},  // Fastest: 0.3 x far
        {2, 700.0f, true},
        {3, 850.0f, true},
        {5, 1000.0f, true},
    };
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_FLOAT_EQ(cam->EffectiveFarClipPlane(), c.farPlane) << c.level;
        CameraView v = render->BuildView(*cam);
        // The box is the only renderer, so if it is drawn it is the first item. The empty check
        // has to come first, because at level 0 there is no item to read.
        bool drawn = !v.opaque.empty() && v.opaque[0].renderer == far;
        EXPECT_EQ(drawn, c.farBoxDrawn) << c.level;
    }
}

TEST_F(QualityTest, ShadowsOnlyFromLevelThreeAndOnlyFromCastingLights) {
    Camera* cam = MakeCamera({0, 2, -5});
    Light* sun = MakeLight(LightType::Directional, {});
    sun->transform().SetEulerAngles({50, 30, 0});
    MeshRenderer* box = MakeBox({0, 0.5f, 5});
    struct Case {
        int level;
        bool shadowed;
        int resolution;
    } cases[] = {{0, false, 0}, {2, false, 0}, {3, true, 1024}, {5, true, 2048}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        CameraView v = render->BuildView(*cam);
        EXPECT_EQ(v.shadowLight != nullptr, c.shadowed) << c.level;
        EXPECT_EQ(QualitySettings::Current().shadowResolution, c.resolution);
        if (c.shadowed) {
            // An assert, not an expect: the next line reads item 0, which must exist.
            ASSERT_EQ(v.shadowCasters.size(), 1u);
            EXPECT_EQ(v.shadowCasters[0].renderer, box);
        }
    }
    // The loop ended at level 5, so shadows are still on. Clearing the box's flag empties the
    // caster list; clearing the light's flag then takes away the shadow light itself.
    box->castShadows = false;
    EXPECT_TRUE(render->BuildView(*cam).shadowCasters.empty());
    sun->shadows = false;
    EXPECT_EQ(render->BuildView(*cam).shadowLight, nullptr);
}

// The shadow map covers a region ahead of the camera; receivers beyond it, or that take no
// shadows, draw without the look-up.
TEST_F(QualityTest, OnlyReceiversWithinTheShadowMapLookItUp) {
    // No level is set before the first view, so the fixture's level 3 applies, the lowest one
    // above that has a shadow light.
    Camera* cam = MakeCamera({0, 2, -5});
    Light* sun = MakeLight(LightType::Directional, {});
    sun->transform().SetEulerAngles({50, 30, 0});
    MeshRenderer* near = MakeBox({0, 0.5f, 5}, "Near");
    MeshRenderer* far = MakeBox({0, 0.5f, 300}, "Far");
    MeshRenderer* bare = MakeBox({2, 0.5f, 5}, "Bare");
    bare->receiveShadows = false;
    // A box missing from the opaque list fails the test, as a plain false would look the same as
    // "drawn without shadows". Far, 305 ahead of the camera, must therefore be drawn and still not
    // use the map.
    auto inShadow = [&](const CameraView& v, MeshRenderer* r) {
        for (const DrawItem& item : v.opaque)
            if (item.renderer == r) return item.inShadow;
        ADD_FAILURE() << r->sceneObject().name() << " is not drawn";
        return false;
    };
    CameraView v = render->BuildView(*cam);
    EXPECT_TRUE(inShadow(v, near));
    EXPECT_FALSE(inShadow(v, far));
    EXPECT_FALSE(inShadow(v, bare));
    QualitySettings::SetQualityLevel(2);  // no shadow map at all
    EXPECT_FALSE(inShadow(render->BuildView(*cam), near));
}

TEST_F(QualityTest, LightCountPicksTheNearestLightsToTheCamera) {
    Camera* cam = MakeCamera({});
    std::vector<Light*> lights;
    // Created farthest first, so taking the first lights in creation order would give the wrong
    // ones.
    for (int i = 0; i < 10; ++i) lights.push_back(MakeLight(LightType::Point, {0, 0, 12.0f + 10.0f * static_cast<float>(9 - i)}, 5));
    // lights[9] is nearest (z 12), lights[0] farthest (z 102).
    struct Case {
        int level;
        size_t count;
    } cases[] = {{0, 1}, {1, 2}, {3, 4}, {4, 6}, {5, 8}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        CameraView v = render->BuildView(*cam);
        ASSERT_EQ(v.localLights.size(), c.count) << c.level;
        // The order counts as well as the choice: at level 1 the list must be lights[9], then
        // lights[8].
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(v.localLights[i], lights[9 - i]) << c.level;
    }
    EXPECT_EQ(QualitySettings::Level(5).antiAliasing, 4);
    EXPECT_EQ(QualitySettings::Level(0).antiAliasing, 0);
}

}  // namespace
