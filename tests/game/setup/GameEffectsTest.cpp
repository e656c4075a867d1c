// The game's effects are looks only: headless, every event call returns without making an
// object, an emitter or a random draw, so runs and their dumps stay as they were.

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/World.h"
#include "game/setup/GameEffects.h"
#include "tests/support/GameWorld.h"

using namespace engine;

namespace {

TEST(GameEffectsTest, HeadlessEventsMakeNothing) {
    test::GameWorld game;
    SceneObject* car = game.world().CreateObject("Car");
    Component& part = *car->AddComponent<BoxCollider>();
    Camera& camera = *game.world().CreateObject("Chase")->AddComponent<Camera>();
    const RandomStream before = Random::Global();
    GameEffects::TyreSmoke(part, {0, 0, 0}, 1.0f, {0, 0, 20});
    GameEffects::Crash(part, {0, 0.5f, 2}, {0, 0, -1}, 15.0f, true);
    GameEffects::Pickup(&game.world(), {0, 1, 5});
    GameEffects::Boost(part, {0, 0.4f, -2}, {0, 0, 20});
    GameEffects::Exhaust(part, {0, 2, 0}, {0, 0, -1}, 1.0f, 0.02f);
    GameEffects::ArenaDust(part, {}, {80, 4, 80});
    GameEffects::SpeedStreaks(camera, 1.0f);
    game.Step(0.5f);
    EXPECT_FALSE(GameEffects::Shown(&game.world()));
    EXPECT_EQ(game.world().Find("Game Effects"), nullptr);
    EXPECT_EQ(game.world().FindObjectOfType<ParticleEmitter>(true), nullptr);
    RandomStream after = Random::Global(), untouched = before;
    EXPECT_EQ(after.NextU64(), untouched.NextU64());
}

}  // namespace
