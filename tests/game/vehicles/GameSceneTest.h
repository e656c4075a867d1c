#pragma once
// Shared fixture of the suites that play the game's own scenes: the common GameWorld (fresh
// store, world, seed 1, the project's build list) with the game's resource folder, and a way
// to play a scene of the build list with an accelerometer or a scripted input. Scenes played
// one after another share the world and the store, as scene changes in the game do.

#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace gamescene {

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override { NewGame(); }
    void TearDown() override { game.reset(); }

    /// A fresh GameWorld (a new store and data folder) on the game's resources.
    void NewGame() {
        game.reset();
        game = std::make_unique<test::GameWorld>();
        engine::Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
    }
    /// Loads a scene of the build list now; the device has an accelerometer or not, and a
    /// script (times from the world's start) drives the input when given.
    bool Play(const std::string& scene, bool accelerometer = false, const std::string& inputScript = {}) {
        engine::InputSystem* input = engine::InputSystem::Current();
        input->OverrideAccelerometerPresent(accelerometer);
        if (!inputScript.empty()) {
            std::string error;
            EXPECT_TRUE(input->LoadScript(inputScript, &error)) << error;
        }
        return game->LoadScene(scene);
    }
    engine::World& world() { return game->world(); }

    std::unique_ptr<test::GameWorld> game;
};

}  // namespace gamescene
