#pragma once
// GameWorld: what a game test starts from — a fresh settings store in its own temporary data
// folder, a headless world with every engine system (real Bullet), a fixed seed and a build
// list (the project's scenes and layer names unless the test names another folder). Time runs
// at scale 1 until a scene sets its own (a gameplay spawner sets 1.2). Everything is undone
// when it goes: the world, the store (closed), the data folder (removed), the resource root.
//
//   test::GameWorld game;                 // seed 1, the project's build list
//   game.AddFloor();                      // a flat static floor, its top at y = 0
//   game.Step(2.0f);                      // 2 real seconds on the fixed clock
//   EXPECT_EQ(game.store().GetInt("PlayerCoins"), 0);

#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace test {

/// The project's scene folder (build list and layer names).
inline std::string ProjectScenes() { return std::string(OVERTAKE_ASSETS_DIR) + "/scenes"; }

class GameWorld {
public:
    static constexpr float FrameSeconds = 0.02f;  ///< real seconds of one test frame

    explicit GameWorld(uint64_t seed = 1, const std::string& scenesDirectory = ProjectScenes())
        : resourceRoot_(engine::Resources::Root()), dataDir_(MakeDataDir()) {
        t_.emplace(seed);
        EXPECT_TRUE(engine::SettingsStore::Main().Open(dataDir_)) << dataDir_;
        EXPECT_TRUE(t_->scenes->LoadBuildList(scenesDirectory)) << scenesDirectory;
        engine::Time::SetTimeScale(1.0f);
    }
    ~GameWorld() {
        t_.reset();  // the world goes first: its objects may still write to the store
        engine::SettingsStore::Main().Close();
        engine::Resources::SetRoot(resourceRoot_);
        engine::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::World& world() { return t_->world; }
    engine::SceneManager& scenes() { return *t_->scenes; }
    engine::SettingsStore& store() { return engine::SettingsStore::Main(); }
    const std::string& dataDir() const { return dataDir_; }

    /// A flat static floor on the layer "Ground", its top at y = 0, centred on (x, z), made of
    /// 100 m tiles (a ray on one huge box loses centimetres).
    engine::SceneObject* AddFloor(float width = 200.0f, float length = 200.0f, float x = 0.0f, float z = 0.0f) {
        engine::SceneObject* floor = world().CreateObject("Floor");
        const int ground = engine::LayerMask::NameToLayer("Ground");
        const int across = static_cast<int>(std::ceil(width / 100.0f));
        const int along = static_cast<int>(std::ceil(length / 100.0f));
        for (int i = 0; i < across; ++i)
            for (int j = 0; j < along; ++j) {
                engine::SceneObject* tile = world().CreateObject("Tile", &floor->transform());
                if (ground >= 0) tile->SetLayer(ground);
                const float tileWidth = width / static_cast<float>(across);
                const float tileLength = length / static_cast<float>(along);
                tile->transform().SetPosition({x - width / 2 + tileWidth * (static_cast<float>(i) + 0.5f), -0.5f,
                                               z - length / 2 + tileLength * (static_cast<float>(j) + 0.5f)});
                tile->AddComponent<engine::BoxCollider>()->size = {tileWidth, 1.0f, tileLength};
            }
        return floor;
    }

    /// Runs fixed frames (1 / target frame rate, as a headless run) covering this many real seconds.
    void Step(float seconds) { t_->Step(seconds); }
    void Frames(int n, float frameTime = FrameSeconds) { t_->Frames(n, frameTime); }
    /// Runs frames of 0.02 s until this much game (scaled) time has passed, or the game is
    /// frozen (time scale 0: the end of a run, the pause menu); the game seconds that passed.
    double RunGameSeconds(double seconds) {
        const double start = engine::Time::timeAsDouble();
        while (engine::Time::timeAsDouble() - start < seconds - 1e-6 && engine::Time::timeScale() > 0.0f)
            t_->world.Step(FrameSeconds);
        return engine::Time::timeAsDouble() - start;
    }

    /// Loads a scene of the build list now; false (and a test failure naming the error) if not.
    bool LoadScene(const std::string& name) {
        std::string error;
        const bool ok = t_->scenes->LoadSceneNow(name, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    /// Loads a scene file that is not in the build list.
    bool LoadSceneFile(const std::string& file, const std::string& name) {
        std::string error;
        const bool ok = t_->scenes->LoadSceneFile(file, name, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

private:
    static std::string MakeDataDir() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "overtake-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary data folder " << pattern;
        return pattern;
    }

    std::string resourceRoot_;
    std::string dataDir_;
    std::optional<TestWorld> t_;
};

}  // namespace test
