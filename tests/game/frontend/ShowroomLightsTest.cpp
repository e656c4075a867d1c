// The showroom's drifting colours and the showroom-only objects.

#include "engine/data/Asset.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/frontend/LightsShowroom.h"
#include "game/frontend/LightsShowroomCars.h"
#include "tests/game/frontend/FrontEndFixture.h"

using namespace engine;

namespace frontendtest {
namespace {

class ShowroomLightsTest : public FrontEndTest {};

TEST_F(ShowroomLightsTest, ColoursEaseAFractionOfTheWayEachFrameTowardARandomTarget) {
    auto material = std::make_shared<Material>("TestPanel");
    material->color = {0.9f, 0.6f, 0.3f, 1.0f};
    Assets::Add(material);
    SceneObject* panel = world().CreateObject("Panel");
    Light* light = world().CreateObject("Light", &panel->transform())->AddComponent<Light>();
    SceneObject* driver = world().CreateObject("Showroom Lights");
    // The driver stays inactive until its material and panel are set, so it cannot start running
    // with empty fields.
    driver->SetActive(false);
    auto* lights = driver->AddComponent<LightsShowroom>();
    lights->illuminMaterial = material.get();
    lights->lightsMain = panel;
    driver->SetActive(true);

    // Before the first draw the target is black: at 50 frames per second the panel covers 1/150
    // of the way per frame, and the lights are eased once more.
    Frames(1);
    // One frame lasts 0.02 s and the fade divides that by 3. Red goes from 0.9 to 0.894 on the
    // panel, and the light, eased from there, ends near 0.888.
    const float f = 0.02f / 3.0f;
    EXPECT_NEAR(material->color.r, 0.9f * (1 - f), 1e-6f);
    EXPECT_NEAR(material->color.b, 0.3f * (1 - f), 1e-6f);
    EXPECT_FLOAT_EQ(material->color.a, 1.0f);
    EXPECT_EQ(material->emission.r, material->color.r) << "the panel glows in its colour";
    EXPECT_NEAR(light->color.r, 0.9f * (1 - f) * (1 - f), 1e-6f);

    // Every 3 s a new target in 0..1; the colour never jumps.
    Color last = material->color;
    float largestStep = 0.0f;
    std::vector<Color> targets;
    // 500 frames are 10 s, which takes in the draws at 3, 6 and 9 s but stops short of the one at
    // 12 s.
    for (int frame = 0; frame < 500; ++frame) {
        Frames(1);
        largestStep = std::max({largestStep, std::abs(material->color.r - last.r), std::abs(material->color.g - last.g),
                                std::abs(material->color.b - last.b)});
        last = material->color;
        Color target{lights->red, lights->green, lights->blue, 1.0f};
        if (targets.empty() || targets.back() != target) targets.push_back(target);
    }
    ASSERT_EQ(targets.size(), 4u) << "black, then new targets at 3 s, 6 s and 9 s";
    for (size_t i = 1; i < targets.size(); ++i) {
        EXPECT_GE(std::min({targets[i].r, targets[i].g, targets[i].b}), 0.0f);
        EXPECT_LE(std::max({targets[i].r, targets[i].g, targets[i].b}), 1.0f);
    }
    // A step is f times the distance to the target. Both colours lie in 0..1, so that distance is
    // at most 1 and f is the upper limit; the small extra allows for rounding.
    EXPECT_LE(largestStep, f + 1e-6f);
}

TEST_F(ShowroomLightsTest, ShowroomOnlyObjectsStayOnlyInTheMainMenu) {
    LoadScene("MainMenu");
    Frames(1);
    EXPECT_TRUE(Shown("Wall Strips"));

    LoadScene("Town_Highway");
    SceneObject* strips = world().CreateObject("Strips");
    strips->AddComponent<LightsShowroomCars>();
    Frames(1);
    // The object's own flag is checked, so a hidden parent could not make this pass.
    EXPECT_FALSE(strips->activeSelf());
}

}  // namespace
}  // namespace frontendtest
