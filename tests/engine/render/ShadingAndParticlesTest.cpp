// Full shading (the quality levels above 0) and particles: what they add to the picture, that
// level 0 draws as flat shading did, and that particles live only where they are seen.

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/WindowedFixture.h"

#include <vector>

using namespace engine;

namespace {

class ShadingTest : public test::WindowedTest {
protected:
    test::Image Capture(const char* name) {
        world->Step(1.0f / 60.0f);
        test::Image image;
        const std::string file = OutputFile(name);
        EXPECT_TRUE(Screenshot::Capture(file));
        EXPECT_TRUE(ReadPng(file, image));
        return image;
    }
    Camera* AddCamera() {
        SceneObject* eye = world->CreateObject("Camera");
        eye->transform().SetPosition({0, 0, -6});
        return eye->AddComponent<Camera>();
    }
    /// A black sky, no fog, the camera above and a sun shining along +z without shadows.
    void SunBehindTheCamera(float ambient, float sunIntensity) {
        RenderSettings& s = RenderSettings::Current();
        s.skyColor = Color::Black();
        s.ambientIntensity = ambient;
        s.fog = false;
        AddCamera();
        Light* sun = world->CreateObject("Sun")->AddComponent<Light>();
        sun->lightType = LightType::Directional;
        sun->intensity = sunIntensity;
        sun->shadows = false;
    }
    /// A unit sphere scaled to 3 m across the view's middle.
    MeshRenderer* AddBall() {
        SceneObject* ball = world->CreateObject("Ball");
        ball->transform().SetLocalScale({3, 3, 3});
        auto* r = ball->AddComponent<MeshRenderer>();
        r->mesh = Assets::Find<Mesh>("Sphere");
        return r;
    }
};

// A sphere under a sun shining from behind the camera: its middle faces both, where a glossy
// surface shows its highlight. Level 0 ignores the surface; level 3 brightens the glossy one.
TEST_F(ShadingTest, GlossySurfacesShowAHighlightOnlyAtFullShading) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    SunBehindTheCamera(0.2f, 0.6f);
    auto* r = AddBall();
    r->color = {0.6f, 0.1f, 0.1f, 1};
    auto middle = [&](int level, float roughness) {
        QualitySettings::SetQualityLevel(level);
        r->roughness = roughness;
        test::Image image = Capture("Ball.png");
        const uint8_t* px = image.At(image.width / 2, image.height / 2);
        return static_cast<int>(px[0]) + px[1] + px[2];
    };
    EXPECT_EQ(middle(0, 0.2f), middle(0, 1.0f)) << "flat shading has no highlight";
    EXPECT_GT(middle(3, 0.2f), middle(3, 1.0f) + 60) << "the highlight of the glossy ball";
}

// A white wall facing the sun with lamps in front of it, at full shading: each lamp adds its
// linear light (0.5 intensity squared, x 0.6 attenuation at 1.9 m of its 4 m range) to the
// sun's (0.25 squared), whatever program draws the wall. The counts go 2, 1, 3 so that a
// program drawn with fewer lamps than it loops over follows one that had them all.
TEST_F(ShadingTest, LampsAddTheirLightInLinearLightAtFullShading) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    QualitySettings::SetQualityLevel(3);
    SunBehindTheCamera(0.0f, 0.25f);
    std::vector<Light*> lamps;
    for (int i = 0; i < 3; ++i) {
        Light* lamp = world->CreateObject("Lamp")->AddComponent<Light>();
        lamp->lightType = LightType::Point;
        lamp->transform().SetPosition({0, 0, -2});
        lamp->range = 4.0f;
        lamp->intensity = 0.5f;
        lamps.push_back(lamp);
    }
    SceneObject* wall = world->CreateObject("Wall");
    wall->transform().SetLocalScale({8, 8, 0.2f});
    wall->AddComponent<MeshRenderer>()->mesh = Assets::Find<Mesh>("Box");
    const float k = 1.0f - 1.9f * 1.9f / 16.0f, lamp = 0.25f * k * k, sunLight = 0.25f * 0.25f;
    for (int count : {2, 1, 3}) {
        for (int i = 0; i < 3; ++i) lamps[static_cast<size_t>(i)]->SetEnabled(i < count);
        test::Image image = Capture("Lamps.png");
        const float want = Mathf::Sqrt(sunLight + static_cast<float>(count) * lamp);  // below the tone map's shoulder
        EXPECT_NEAR(image.At(image.width / 2, image.height / 2)[0], want * 255.0f, 3.0f) << count << " lamps";
        EXPECT_NEAR(image.At(image.width / 2 + 360, image.height / 2)[0], Mathf::Sqrt(sunLight) * 255.0f, 3.0f) << "the sun alone";
    }
}

// What a level builds goes when the level changes: High's programs (full shading, lamps, the
// sky and particles) and its antialiased target are let go once Low has drawn for a while, so
// the renderer holds what Low held before; both levels still draw as they did.
TEST_F(ShadingTest, ALevelChangeFreesWhatTheOldLevelBuilt) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    SunBehindTheCamera(0.2f, 0.6f);
    auto* r = AddBall();
    r->roughness = 0.3f;
    SceneObject* box = world->CreateObject("Box");
    box->transform().SetPosition({3, 0, 0});
    box->AddComponent<MeshRenderer>()->mesh = Assets::Find<Mesh>("Box");
    for (int i = 0; i < 5; ++i) {
        Light* lamp = world->CreateObject("Lamp")->AddComponent<Light>();
        lamp->lightType = LightType::Point;
        lamp->transform().SetPosition({static_cast<float>(i) - 2.0f, 1, -2});
        lamp->range = 6.0f;
    }
    RenderSystem& render = *world->GetSystem<RenderSystem>();
    struct Drawn {
        int programs;
        std::vector<uint8_t> picture;
    };
    auto settle = [&](int level) {
        QualitySettings::SetQualityLevel(level);
        for (int i = 0; i < 130; ++i) world->Step(1.0f / 60.0f);
        return Drawn{render.liveShaderPrograms(), Capture("Level.png").rgba};
    };
    const Drawn low = settle(0), high = settle(5);
    EXPECT_GE(high.programs, low.programs + 2) << "sky and particles, and full-shading variants for flat ones";
    const Drawn lowAgain = settle(0);
    EXPECT_EQ(lowAgain.programs, low.programs);
    EXPECT_TRUE(lowAgain.picture == low.picture);
    const Drawn highAgain = settle(5);
    EXPECT_EQ(highAgain.programs, high.programs);
    EXPECT_TRUE(highAgain.picture == high.picture);
}

// The sky: one colour at level 0; at level 3 a gradient, the scene's sky colour at the horizon
// and deeper overhead.
TEST_F(ShadingTest, TheSkyFadesTowardsItsZenithAtFullShading) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    RenderSettings& s = RenderSettings::Current();
    s.skyColor = {0.6f, 0.7f, 0.9f, 1};
    s.skyZenithColor = {0.1f, 0.2f, 0.5f, 1};
    s.fog = false;
    AddCamera();  // level: its centre row is the horizon
    for (int level : {0, 3}) {
        QualitySettings::SetQualityLevel(level);
        test::Image image = Capture("Sky.png");
        const uint8_t* horizon = image.At(image.width / 2, image.height / 2);
        const uint8_t* top = image.At(image.width / 2, 0);
        EXPECT_NEAR(horizon[0], 0.6f * 255.0f, 3.0f) << level;
        if (level == 0) EXPECT_EQ(top[0], horizon[0]);
        else EXPECT_LT(top[0], horizon[0] - 60) << "overhead nears the zenith colour";
    }
}

// Sparks in front of a black sky: drawn at a level with particles, and at level 0 none is made.
TEST_F(ShadingTest, ParticlesShowAtLevelsThatHaveThem) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    RenderSettings& s = RenderSettings::Current();
    s.skyColor = Color::Black();
    s.fog = false;
    AddCamera();
    auto* sparks = world->CreateObject("Sparks")->AddComponent<ParticleEmitter>();
    sparks->emitting = false;
    sparks->additive = true;
    sparks->speedMin = sparks->speedMax = 0.0f;
    sparks->sizeStart = sparks->sizeEnd = 1.0f;
    sparks->colorStart = sparks->colorEnd = Color::White();
    auto lit = [&](int level) {
        QualitySettings::SetQualityLevel(level);
        sparks->Emit(5);
        world->Step(1.0f / 60.0f);  // past the fade-in of their first moments
        test::Image image = Capture("Sparks.png");
        return static_cast<int>(image.At(image.width / 2, image.height / 2)[0]);
    };
    EXPECT_EQ(lit(0), 0);
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_EQ(lit(2), 0);  // the browser's default: full shading, no particles
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_GT(lit(3), 150);
    EXPECT_EQ(sparks->particleCount(), 5);
}

// Each emitter draws from its own stream: the same seed gives the same particles, and the
// game's stream is not touched. The pool holds what the level allows, at most.
TEST_F(ShadingTest, EmittersRepeatFromTheirSeedWithinTheirPool) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    QualitySettings::SetQualityLevel(1);
    auto make = [&](int seed) {
        auto* e = world->CreateObject("Smoke")->AddComponent<ParticleEmitter>();
        e->seed = seed;
        e->maxParticles = 1000;
        e->spreadAngle = 60.0f;
        e->gravity = 1.0f;
        return e;
    };
    ParticleEmitter *a = make(3), *b = make(3), *c = make(4);
    const RandomStream before = Random::Global();
    for (ParticleEmitter* e : {a, b, c}) {
        e->Emit(500);
        e->Simulate(0.25f);
    }
    RandomStream after = Random::Global();
    RandomStream untouched = before;
    EXPECT_EQ(after.NextU64(), untouched.NextU64()) << "the game's stream";
    EXPECT_EQ(a->capacity(), QualitySettings::Level(1).particlesPerEmitter);
    EXPECT_EQ(a->particleCount(), a->capacity()) << "the spawns past the pool were dropped";
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool same = true, differs = false;
    for (size_t i = 0; i < a->pool().particles().size(); ++i) {
        same = same && a->pool().particles()[i].position == b->pool().particles()[i].position;
        differs = differs || !(a->pool().particles()[i].position == c->pool().particles()[i].position);
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

// Headless (no window): an emitter spawns nothing, holds no pool and is never stepped.
TEST(ParticleEmitterHeadless, MakesNothing) {
    World headless;
    headless.MakeCurrent();
    EngineSystems::Install(headless, EngineConfig{});
    auto* e = headless.CreateObject("Smoke")->AddComponent<ParticleEmitter>();
    e->rateOverTime = 100.0f;
    const RandomStream before = Random::Global();
    e->Emit(10);
    e->EmitAt(10.0f, {1, 2, 3});
    for (int i = 0; i < 30; ++i) headless.Step(1.0f / 60.0f);
    EXPECT_FALSE(e->Live());
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_EQ(e->capacity(), 0);
    RandomStream after = Random::Global(), untouched = before;
    EXPECT_EQ(after.NextU64(), untouched.NextU64());
}

// The pool is one block: sized once, it refuses spawns past its capacity, keeps its storage
// while particles come and go, and drops each particle when its life is over.
TEST(ParticlePool, HoldsAtMostItsCapacityInOneBlock) {
    ParticlePool pool;
    pool.Reserve(4);
    const float lives[] = {0.1f, 0.3f, 0.5f, 0.7f};
    for (float life : lives) pool.Spawn()->lifetime = life;
    EXPECT_EQ(pool.Spawn(), nullptr);
    EXPECT_EQ(pool.count(), 4);
    const Particle* block = pool.particles().data();
    pool.Step(0.2f, {0, -9.81f, 0}, 0.0f);  // the first is over
    EXPECT_EQ(pool.count(), 3);
    ASSERT_NE(pool.Spawn(), nullptr);
    EXPECT_EQ(pool.particles().data(), block) << "no new storage once sized";
    EXPECT_LT(pool.particles()[1].velocity.y, 0.0f) << "gravity acts";
    pool.Step(1.0f, {}, 0.0f);
    EXPECT_EQ(pool.count(), 0);
}

}  // namespace
