#pragma once
// Shared fixture of the vehicle suites: a headless world (real Bullet) on the flat ground of
// tests/data/vehicles/FlatGround.json, a fresh settings store, the project's layer names,
// 50 frames per second of 0.02 s (one physics step per frame), and helpers to place a car
// from a template and to hold the desktop axes.

#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "game/setup/VehicleController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace vehicletest {

class VehicleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::path(testing::TempDir()) / "vehicles-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        engine::SettingsStore::Main().Open(dataDir_);
        previousRoot_ = engine::Resources::Root();
        engine::LayerMask::Define(8, "Vehicle");
        NewWorld();
    }
    /// A fresh world with only the ground (tables of cases start each row here).
    void NewWorld() {
        car = nullptr;
        controller = nullptr;
        body = nullptr;
        t.reset();
        t = std::make_unique<test::TestWorld>();
        std::string error;
        ASSERT_TRUE(t->scenes->LoadSceneFile(std::string(OVERTAKE_TEST_DATA_DIR) + "/vehicles/FlatGround.json",
                                             "FlatGround", &error))
            << error;
        engine::Time::SetTargetFrameRate(50);
    }
    void TearDown() override {
        t.reset();
        engine::SettingsStore::Main().Close();
        engine::Resources::SetRoot(previousRoot_);
        engine::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    /// Instantiates a template of a resource folder at a placement; nullptr (and a failure)
    /// when it does not load.
    engine::SceneObject* Spawn(const std::string& resourceRoot, const std::string& path, engine::Vector3 position,
                               engine::Vector3 euler = {}) {
        engine::Resources::SetRoot(resourceRoot);
        std::string error;
        engine::SceneObject* original = engine::Resources::LoadTemplate(path, &error);
        EXPECT_NE(original, nullptr) << error;
        if (!original) return nullptr;
        car = t->world.Instantiate(*original, position, engine::Quaternion::Euler(euler));
        controller = car->GetComponent<VehicleController>();
        body = car->GetComponent<engine::RigidBody>();
        return car;
    }

    /// Holds an axis at a value (nothing: released) from the next frame on.
    void Axis(const std::string& axis, std::optional<float> value) {
        engine::InputSystem::Current()->InjectAxis(axis, value);
    }

    /// Runs frames of 0.02 s until n more physics steps have run.
    void Steps(int n) {
        long long target = t->world.physicsStepCount() + n;
        while (t->world.physicsStepCount() < target) t->world.Step(0.02f);
    }
    /// Runs frames of 0.02 s covering this much game time.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) t->world.Step(0.02f);
    }
    /// Runs frames until the predicate holds or the game time is up; the game seconds it took.
    template <typename F> float RunUntil(F done, float maxSeconds) {
        double start = engine::Time::timeAsDouble();
        while (!done() && engine::Time::timeAsDouble() - start < maxSeconds) t->world.Step(0.02f);
        return static_cast<float>(engine::Time::timeAsDouble() - start);
    }

    /// Forward speed along the car's own z, m/s.
    float ForwardSpeed() const { return car->transform().InverseTransformDirection(body->velocity()).z; }

    std::unique_ptr<test::TestWorld> t;
    engine::SceneObject* car = nullptr;
    VehicleController* controller = nullptr;
    engine::RigidBody* body = nullptr;

private:
    std::string dataDir_;
    std::string previousRoot_;
};

inline std::string TestDataRoot() { return std::string(OVERTAKE_TEST_DATA_DIR) + "/vehicles"; }
inline std::string AssetResourceRoot() { return std::string(OVERTAKE_ASSETS_DIR) + "/resources"; }

}  // namespace vehicletest
