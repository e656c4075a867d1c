#pragma once
// Shared fixture of the suites that play the game's own scenes: a fresh settings store in a
// temporary folder, the game's resource folder, and headless worlds on the game's build list
// (seed 1, optionally a scripted input and an accelerometer), as the executable makes them.

#include "engine/app/EngineSystems.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gamescene {

/// A headless world on the game's build list.
struct Game {
    engine::World world;
    engine::SceneManager* scenes = nullptr;

    explicit Game(const std::string& inputScript = {}, bool accelerometer = false) {
        world.MakeCurrent();
        engine::Random::InitState(1);
        engine::EngineConfig config;
        config.inputScript = inputScript;
        engine::EngineSystems::Install(world, config);
        world.GetSystem<engine::InputSystem>()->OverrideAccelerometerPresent(accelerometer);
        scenes = world.GetSystem<engine::SceneManager>();
        EXPECT_TRUE(scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
    }
    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(scenes->LoadSceneNow(name, &error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);  // the scenes' 50 frames per second
    }
};

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::path(testing::TempDir()) / "game-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        engine::SettingsStore::Main().Open(dataDir_);
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
    }
    void TearDown() override {
        game.reset();
        engine::SettingsStore::Main().Close();
        engine::Resources::SetRoot(previousRoot_);
        engine::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    /// A fresh world (the previous one is gone) playing a scene of the build list.
    Game& Play(const std::string& scene, const std::string& inputScript = {}, bool accelerometer = false) {
        game.reset();
        game = std::make_unique<Game>(inputScript, accelerometer);
        game->Load(scene);
        return *game;
    }

    std::unique_ptr<Game> game;

private:
    std::string dataDir_, previousRoot_;
};

}  // namespace gamescene
