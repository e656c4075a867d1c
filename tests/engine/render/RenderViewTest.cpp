// What a camera draws, worked out headless: enabled flags, culling, lights, flares, ambient
// emitters, trails, and the render components loaded from a scene file.

#include "engine/render/AmbientEmitter.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

#include <algorithm>

using namespace engine;

namespace {

// Builds camera views from small scenes and checks what lands in them, without opening a window.
// The tests share one pattern: place objects through the fixture, call BuildView, and look for a
// renderer or light in the lists it returns. A view is a snapshot, so a test that changes a flag,
// mask or asset builds a new one before checking again. The light falloff, ambient and trail tests
// skip the view and question the component or the render system directly. The last test gets its
// objects from scene files instead, including ones that must be refused.
class RenderViewTest : public test::RenderTest {
protected:
    // Searches both lists because the blend mode decides which one a renderer goes into. Matching
    // is by pointer, so two boxes with the same mesh are never confused.
    static bool Draws(const CameraView& v, const MeshRenderer* r) {
        auto has = [r](const std::vector<DrawItem>& items) {
            return std::any_of(items.begin(), items.end(), [r](const DrawItem& d) { return d.renderer == r; });
        };
        return has(v.opaque) || has(v.blended);
    }
    // The two counts are added before the comparison with 0, so a light in either list is enough.
    static bool Uses(const CameraView& v, const Light* l) {
        return std::count(v.directionalLights.begin(), v.directionalLights.end(), l) +
                   std::count(v.localLights.begin(), v.localLights.end(), l) > 0;
    }
};

TEST_F(RenderViewTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    Camera* cam = MakeCamera({});
    MeshRenderer* box = MakeBox({0, 0, 10});
    EXPECT_TRUE(Draws(render->BuildView(*cam), box));
    box->SetEnabled(false);
    EXPECT_FALSE(Draws(render->BuildView(*cam), box));
    box->SetEnabled(true);
    box->sceneObject().SetActive(false);
    EXPECT_FALSE(Draws(render->BuildView(*cam), box));
    box->sceneObject().SetActive(true);
    EXPECT_TRUE(Draws(render->BuildView(*cam), box));
    // The object is active and the renderer enabled again by now, so the missing mesh alone must
    // keep it out.
    box->mesh = nullptr;  // nothing to draw
    EXPECT_FALSE(Draws(render->BuildView(*cam), box));
}

TEST_F(RenderViewTest, FrustumAndLayerCulling) {
    Camera* cam = MakeCamera({});
    struct Case {
        Vector3 position;
        bool drawn;
    } cases[] = {
        {{0, 0, 10}, true},      // ahead
        {{0, 0, -10}, false},    // behind
        {{40, 0, 10}, false},    // far off to the side
        {{10.8f, 0, 10}, true},  // at the edge: its bounds still reach into the view
        {{0, 0, 0.1f}, true},    // around the camera
    };
    for (const Case& c : cases) {
        MeshRenderer* r = MakeBox(c.position);
        EXPECT_EQ(Draws(render->BuildView(*cam), r), c.drawn) << c.position;
        // Switched off after its check, so that later views hold just the box under test.
        r->SetEnabled(false);
    }
    MeshRenderer* box = MakeBox({0, 0, 10});
    box->sceneObject().SetLayer(8);
    // Clears bit 8 and leaves the other layers visible. The box stands where the first case was
    // drawn, so the mask alone can remove it.
    cam->cullingMask = ~(1 << 8);
    EXPECT_FALSE(Draws(render->BuildView(*cam), box));
}

TEST_F(RenderViewTest, BlendedRenderersDrawBackToFrontAfterOpaqueFrontToBack) {
    Camera* cam = MakeCamera({});
    MeshRenderer* near = MakeBox({0, 0, 5});
    MeshRenderer* far = MakeBox({0, 0, 20});
    MeshRenderer* glassNear = MakeBox({1, 0, 6});
    MeshRenderer* glassFar = MakeBox({1, 0, 30});
    // Transparent and additive renderers share one list and are sorted together: the one at 30 m
    // comes before the one at 6 m, the reverse of the order they were created in. Blending needs
    // whatever lies behind to be drawn already.
    glassNear->blend = BlendMode::Transparent;
    glassFar->blend = BlendMode::Additive;
    CameraView v = render->BuildView(*cam);
    // The sizes are asserted, not just expected, because the lines below index into both lists.
    ASSERT_EQ(v.opaque.size(), 2u);
    ASSERT_EQ(v.blended.size(), 2u);
    EXPECT_EQ(v.opaque[0].renderer, near);
    EXPECT_EQ(v.opaque[1].renderer, far);
    EXPECT_EQ(v.blended[0].renderer, glassFar);
    EXPECT_EQ(v.blended[1].renderer, glassNear);
}

// A round mesh that shows small on screen draws its coarse stand-in; near, or without one, the
// mesh itself. The shadow pass keeps the full mesh.
TEST_F(RenderViewTest, SmallOnScreenRoundMeshesDrawTheirFarStandIn) {
    Camera* cam = MakeCamera({0, 2, -5});
    Light* sun = MakeLight(LightType::Directional, {});
    sun->transform().SetEulerAngles({50, 30, 0});
    Mesh* sphere = Assets::Find<Mesh>("Sphere");
    ASSERT_NE(sphere->far, nullptr);
    EXPECT_LT(sphere->far->indices.size() * 3, sphere->indices.size());
    struct Case {
        const char* mesh;
        // This is a world coordinate and the camera stands at z = -5, so z = 10 is about 15 m away
        // and z = 60 about 65 m. That ratio takes a sphere of 70 px down to roughly 16.
        float z;      // metres ahead; a 1 m bounds box is ~1.7 m across
        bool far;     // draws the stand-in
    } cases[] = {
        {"Sphere", 10, false},    // ~70 px across
        {"Sphere", 60, true},     // ~17 px
        {"Cylinder", 100, true},
        {"Box", 300, false},      // no stand-in
    };
    for (const Case& c : cases) {
        MeshRenderer* r = MakeBox({0, 0.5f, c.z});
        r->mesh = Assets::Find<Mesh>(c.mesh);
        CameraView v = render->BuildView(*cam);
        auto item = std::find_if(v.opaque.begin(), v.opaque.end(), [r](const DrawItem& d) { return d.renderer == r; });
        ASSERT_NE(item, v.opaque.end()) << c.mesh << " " << c.z;
        EXPECT_EQ(item->mesh, c.far ? r->mesh->far.get() : r->mesh.Get()) << c.mesh << " " << c.z;
        for (const DrawItem& caster : v.shadowCasters) EXPECT_EQ(caster.mesh, caster.renderer->mesh.Get());
        r->SetEnabled(false);
    }
}

TEST_F(RenderViewTest, LightsFollowTheirEnabledFlagAndIntensity) {
    Camera* cam = MakeCamera({});
    Light* sun = MakeLight(LightType::Directional, {});
    Light* lamp = MakeLight(LightType::Spot, {0, 2, 8});
    EXPECT_TRUE(Uses(render->BuildView(*cam), sun));
    EXPECT_TRUE(Uses(render->BuildView(*cam), lamp));
    lamp->SetEnabled(false);
    EXPECT_FALSE(Uses(render->BuildView(*cam), lamp));
    // The render system's own list drops a disabled light at once. Zero intensity is a separate
    // rule, tested next on a light that stays enabled.
    EXPECT_EQ(render->lights(), (std::vector<Light*>{sun}));
    sun->intensity = 0.0f;  // a headlight by day
    EXPECT_FALSE(Uses(render->BuildView(*cam), sun));
    // With a range of 5 it reaches no further than z = -25, while the camera looks along +z from
    // the origin.
    Light* behind = MakeLight(LightType::Point, {0, 0, -30}, 5);  // its range misses the view
    EXPECT_FALSE(Uses(render->BuildView(*cam), behind));
}

TEST_F(RenderViewTest, LightFalloffReachesZeroAtTheRangeAndOutsideTheCone) {
    Light* point = MakeLight(LightType::Point, {0, 0, 0}, 10);
    // Falloff is (1 - d²/r²)², here with d = 1 and r = 10. The surface lies below the light and
    // faces up, so no angle reduces the result.
    EXPECT_NEAR(point->Illuminate({0, -1, 0}, Vector3::Up()).r, 0.9801f, 1e-3f);  // (1 - 0.01)^2
    EXPECT_FLOAT_EQ(point->Illuminate({0, -10, 0}, Vector3::Up()).r, 0.0f);
    // At 5 m the falloff alone would leave (1 - 0.25)² = 0.5625, so the zero comes from the
    // surface's direction.
    EXPECT_FLOAT_EQ(point->Illuminate({0, -5, 0}, Vector3::Down()).r, 0.0f);  // surface faces away
    Light* spot = MakeLight(LightType::Spot, {0, 0, 0}, 20);
    spot->spotAngle = 30.0f;  // looks along +z
    EXPECT_GT(spot->Illuminate({0, 0, 5}, Vector3::Back()).r, 0.5f);
    // The point is about 7.1 m away, well within the range of 20, so the cone and not the distance
    // makes it dark.
    EXPECT_FLOAT_EQ(spot->Illuminate({5, 0, 5}, Vector3::Back()).r, 0.0f);  // 45 degrees off the axis
}

TEST_F(RenderViewTest, FlaresNeedAFlareOnTheLightAndAnEnabledFlareLayer) {
    Camera* cam = MakeCamera({});
    Light* lamp = MakeLight(LightType::Point, {0, 1, 20});
    lamp->flare = Assets::Find<Flare>("Glow");
    ASSERT_TRUE(lamp->flare);
    EXPECT_TRUE(render->BuildView(*cam).flares.empty());  // no flare layer on the camera
    auto* layer = cam->sceneObject().AddComponent<FlareLayer>();
    CameraView v = render->BuildView(*cam);
    ASSERT_EQ(v.flares.size(), 1u);
    EXPECT_EQ(v.flares[0].light, lamp);
    // The light has x = 0, straight ahead of the camera, which is the middle of the viewport.
    EXPECT_NEAR(v.flares[0].viewport.x, 0.5f, 1e-4f);
    layer->SetEnabled(false);  // the lens-flare option off
    EXPECT_TRUE(render->BuildView(*cam).flares.empty());
    layer->SetEnabled(true);
    lamp->flare = nullptr;  // the flare removed from the light
    EXPECT_TRUE(render->BuildView(*cam).flares.empty());
    // A spot light's flare shows only when the light faces the camera.
    Light* headlight = MakeLight(LightType::Spot, {0, 0, 10});
    // The lamp has lost its flare and the layer is on again, so the counts below depend on the
    // headlight alone.
    headlight->flare = Assets::Find<Flare>("Glow");
    EXPECT_TRUE(render->BuildView(*cam).flares.empty());  // shines away, along +z
    headlight->transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(render->BuildView(*cam).flares.size(), 1u);
}

TEST_F(RenderViewTest, AmbientEmitterAddsItsRenderersEmissionToTheAmbientLight) {
    render->settings().ambientColor = {0.1f, 0.1f, 0.1f, 1};
    render->settings().ambientIntensity = 1.0f;
    MeshRenderer* panel = MakeBox({0, 5, 0}, "Panel");
    auto material = std::make_shared<Material>("Showroom Glow");
    material->emission = {0.8f, 0.2f, 0.0f, 1};
    panel->material = Assets::Add(material);
    auto* emitter = panel->sceneObject().AddComponent<AmbientEmitter>();
    emitter->intensity = 0.5f;
    Color a = render->AmbientLight();
    // Base ambient plus emission times the emitter's intensity: 0.1 + 0.8 * 0.5 = 0.5 for red and
    // 0.1 + 0.2 * 0.5 = 0.2 for green.
    EXPECT_NEAR(a.r, 0.5f, 1e-6f);
    EXPECT_NEAR(a.g, 0.2f, 1e-6f);
    // The test still holds the material it registered, so this edit reaches the panel without
    // assigning it again. Blue becomes 0.1 + 1 * 0.5 = 0.6.
    material->emission = {0, 0, 1, 1};  // driving the shared material drives the ambient light
    EXPECT_NEAR(render->AmbientLight().b, 0.6f, 1e-6f);
    emitter->SetEnabled(false);
    EXPECT_NEAR(render->AmbientLight().b, 0.1f, 1e-6f);
}

TEST_F(RenderViewTest, TrailsRecordMovementAndForgetOldPoints) {
    SceneObject* car = t.world.CreateObject("Brake Light");
    auto* trail = car->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {  // 1 m per 0.02 s frame
        // The position is set before the step, so that step records it. Each move of 1 m exceeds
        // minVertexDistance and adds a point.
        car->transform().SetPosition({0, 0, static_cast<float>(i)});
        t.world.Step(0.02f);
    }
    // The ten steps take 0.2 s, less than the trail's 0.5 s, so no point has expired yet. Index 9
    // is the newest.
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(trail->GetPosition(9), (Vector3{0, 0, 9}));
    t.Frames(40);  // standing still for 0.8 s: the moving part expires
    // An upper bound instead of zero, since points at the place where the car stands may remain.
    EXPECT_LE(trail->positionCount(), 2);
    trail->SetEnabled(false);
    // Disabling empties the trail at once, without waiting for a step.
    EXPECT_EQ(trail->positionCount(), 0);
    t.Frames(5);
    EXPECT_EQ(trail->positionCount(), 0);  // a disabled trail records nothing
}

TEST_F(RenderViewTest, RenderComponentsLoadFromSceneFiles) {
    std::string file = std::string(OVERTAKE_TEST_DATA_DIR) + "/render/LitBox.json";
    std::string error;
    ASSERT_TRUE(t.scenes->LoadSceneFile(file, "LitBox", &error)) << error;
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name(), "Main Camera");
    CameraView v = render->BuildView(*cam);
    EXPECT_EQ(v.opaque.size(), 2u);  // the box and the ground
    EXPECT_EQ(v.directionalLights.size(), 1u);
    // The box sits in the middle of the view.
    Vector3 box = t.world.Find("Box")->transform().position();
    EXPECT_NEAR(cam->WorldToViewportPoint(box).x, 0.5f, 1e-3f);
    EXPECT_NEAR(cam->WorldToViewportPoint(box).y, 0.5f, 1e-3f);

    // Each component breaks one field: an unknown asset name, a value of the wrong type or an
    // unknown enum name. The load must fail and name the component and field.
    struct Bad {
        const char* component;
        const char* expected;
    } bad[] = {
        {R"({"type": "MeshRenderer", "mesh": "Teapot"})", "field MeshRenderer.mesh: no mesh asset named \"Teapot\""},
        {R"({"type": "Light", "flare": "Sparkle"})", "field Light.flare: no flare asset named \"Sparkle\""},
        {R"({"type": "Light", "color": "red"})", "field Light.color: expected a colour"},
        {R"({"type": "Camera", "clearFlags": "Skybox"})", "field Camera.clearFlags: unknown value \"Skybox\""},
        {R"({"type": "MeshRenderer", "material": "Nowhere"})", "field MeshRenderer.material: no material asset named \"Nowhere\""},
    };
    for (const Bad& b : bad) {
        // Wraps the component in the smallest scene around it; the tail closes the component list,
        // the object, the object list and the root.
        std::string json = std::string(R"({"objects": [{"name": "Thing", "components": [)") + b.component + "]}]}";
        EXPECT_FALSE(t.scenes->LoadSceneFile(WriteScene(json, "BadRender"), "BadRender", &error));
        // Looks for the expected text anywhere in the message, so the loader may add context
        // around it.
        EXPECT_NE(error.find(b.expected), std::string::npos) << error;
    }
}

}  // namespace
