#pragma once
// The highway-world suites' fixture: a fresh test::GameWorld per NewWorld (store, headless
// world, seed, the project's build list and layer names), and helpers to make the pieces of a highway by hand: a flat road, a player object, lane markers,
// pools. Frames are 0.02 s at time scale 1 unless a scene sets its own (the highway scenes'
// spawner sets 1.2), so one frame is one physics step.

#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace worldtest {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { NewWorld(); }
    void TearDown() override { t.reset(); }

    /// A fresh world and settings store with the project's build list (scenes and layers).
    void NewWorld();
    /// Loads a scene of the build list now; a failure names the scene's error.
    void LoadScene(const std::string& name);

    /// A static road: a box whose top is at y = 0, 12 m wide, from z = -100 to z = 1900.
    void AddRoad();
    /// An object tagged "Player" on the layer "Vehicle" (no body unless asked for).
    engine::SceneObject* AddPlayer(engine::Vector3 position);
    /// Lane markers "Lanes/Lane i" at these x (y 0, z 0).
    std::vector<engine::Ref<engine::Transform>> AddLanes(const std::vector<float>& xs);
    /// A traffic car from its template ("Traffic/Sedan"), placed in the world, not pooled.
    engine::SceneObject* AddTrafficCar(const std::string& templatePath, engine::Vector3 position);

    /// Runs fixed frames of 0.02 s real time.
    void Frames(int n) { t->Frames(n, 0.02f); }
    /// Runs frames until `seconds` of game time have passed.
    void RunGameSeconds(double seconds);

    engine::World& world() { return t->world(); }
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    std::unique_ptr<test::GameWorld> t;
};

}  // namespace worldtest
