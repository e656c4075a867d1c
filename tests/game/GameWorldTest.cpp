// The shared game-test fixture: every GameWorld starts from an empty store in its own data
// folder, removed with it, and its floor carries a body.

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

TEST(GameWorld, EachStartsFromAFreshStoreAndLeavesNothingBehind) {
    std::string firstDir;
    {
        test::GameWorld first;
        firstDir = first.dataDir();
        first.store().SetInt("PlayerCoins", 40);
        EXPECT_TRUE(std::filesystem::exists(firstDir));
    }
    EXPECT_FALSE(std::filesystem::exists(firstDir));
    test::GameWorld second;
    EXPECT_NE(second.dataDir(), firstDir);
    EXPECT_FALSE(second.store().HasKey("PlayerCoins"));
}

TEST(GameWorld, FloorHoldsABodyAtItsTop) {
    test::GameWorld game;
    game.AddFloor();
    SceneObject* ball = game.world().CreateObject("Ball");
    ball->transform().SetPosition({30.0f, 2.0f, -60.0f});  // away from the tiles' centre
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<RigidBody>();
    game.Step(3.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}
