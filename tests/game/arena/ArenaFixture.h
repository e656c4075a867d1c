#pragma once
// The arena suites' fixture: the world fixture of the highway suites (fresh headless world
// and settings store, the project's build list) plus the arena scene, loaded as it is or as an
// edited copy (the JSON changed by a callback before it is loaded), and its main pieces.

#include "engine/physics/RigidBody.h"
#include "game/arena/AICarDriver.h"
#include "game/arena/ArenaHandler.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/VehicleController.h"
#include "tests/game/world/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace arenatest {

class ArenaTest : public worldtest::WorldTest {
protected:
    /// Loads assets/scenes/Arena.json, after `edit` changed its JSON when one is given.
    void LoadArena(const std::function<void(nlohmann::json&)>& edit = {});
    /// The ArenaHandler component entry of a scene's JSON.
    static nlohmann::json& ArenaEntry(nlohmann::json& scene);

    AICarDriver* Driver(size_t i) const { return arena->allAiCars.at(i)->GetComponent<AICarDriver>(); }
    /// Game seconds since the scene loaded.
    static double Now();

    ArenaHandler* arena = nullptr;
    engine::SceneObject* car = nullptr;  ///< the player's car
    PlayerHandler* run = nullptr;
    VehicleController* controller = nullptr;
    engine::RigidBody* body = nullptr;
};

}  // namespace arenatest
