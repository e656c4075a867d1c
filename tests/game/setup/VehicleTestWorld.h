#pragma once
// Shared fixture of the vehicle suites: a test::GameWorld (fresh store, headless world, seed)
// on the flat ground of tests/data/vehicles/FlatGround.json, 50 frames per second of 0.02 s
// (one physics step per frame), and helpers to place a car from a template and to hold the
// desktop axes.

#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/setup/VehicleController.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace vehicletest {

class VehicleWorld : public ::testing::Test {
protected:
    void SetUp() override { NewWorld(); }
    /// A fresh world and store with only the ground (tables of cases start each row here).
    void NewWorld() {
        car = nullptr;
        controller = nullptr;
        body = nullptr;
        t.reset();
        t = std::make_unique<test::GameWorld>();
        ASSERT_TRUE(t->LoadSceneFile(std::string(OVERTAKE_TEST_DATA_DIR) + "/vehicles/FlatGround.json", "FlatGround"));
        engine::Time::SetTargetFrameRate(50);
    }
    void TearDown() override { t.reset(); }

    /// Instantiates a template of a resource folder at a placement; nullptr (and a failure)
    /// when it does not load.
    engine::SceneObject* Spawn(const std::string& resourceRoot, const std::string& path, engine::Vector3 position,
                               engine::Vector3 euler = {}) {
        engine::Resources::SetRoot(resourceRoot);
        std::string error;
        engine::SceneObject* original = engine::Resources::LoadTemplate(path, &error);
        EXPECT_NE(original, nullptr) << error;
        if (!original) return nullptr;
        car = t->world().Instantiate(*original, position, engine::Quaternion::Euler(euler));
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
        long long target = t->world().physicsStepCount() + n;
        while (t->world().physicsStepCount() < target) t->world().Step(0.02f);
    }
    /// Runs frames of 0.02 s covering this much game time.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) t->world().Step(0.02f);
    }
    /// Runs frames until the predicate holds or the game time is up; the game seconds it took.
    template <typename F> float RunUntil(F done, float maxSeconds) {
        double start = engine::Time::timeAsDouble();
        while (!done() && engine::Time::timeAsDouble() - start < maxSeconds) t->world().Step(0.02f);
        return static_cast<float>(engine::Time::timeAsDouble() - start);
    }

    /// Forward speed along the car's own z, m/s.
    float ForwardSpeed() const { return car->transform().InverseTransformDirection(body->velocity()).z; }

    std::unique_ptr<test::GameWorld> t;
    engine::SceneObject* car = nullptr;
    VehicleController* controller = nullptr;
    engine::RigidBody* body = nullptr;
};

inline std::string TestDataRoot() { return std::string(OVERTAKE_TEST_DATA_DIR) + "/vehicles"; }
inline std::string AssetResourceRoot() { return std::string(OVERTAKE_ASSETS_DIR) + "/resources"; }

}  // namespace vehicletest
