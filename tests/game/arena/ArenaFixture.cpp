/*
 * Loads the arena scene from its JSON file, directly or through an edited temporary copy, then
 * looks up the pieces the suites work with: the handler first, then the player's car by its tag
 * and the components on it.
 */
#include "tests/game/arena/ArenaFixture.h"

#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace arenatest {

// Returns a reference into `scene`, so changes made through it reach the copy that LoadArena
// writes. The first match wins; without one it throws.
nlohmann::json& ArenaTest::ArenaEntry(nlohmann::json& scene) {
    for (auto& object : scene["objects"])
        if (object.contains("components"))
            for (auto& component : object["components"])
                if (component["type"] == "ArenaHandler") return component;
    throw std::runtime_error("the arena scene has no ArenaHandler");
}

void ArenaTest::LoadArena(const std::function<void(nlohmann::json&)>& edit) {
    std::string file = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/Arena.json";
    if (edit) {
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
        edit(scene);
        // The process id keeps test processes running side by side from overwriting each other's
        // copy.
        file = (std::filesystem::path(testing::TempDir()) / ("arena-" + std::to_string(::getpid()) + ".json")).string();
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(file) << scene.dump();
    }
    std::string error;
    ASSERT_TRUE(t->scenes().LoadSceneFile(file, "Arena", &error)) << error;
    arena = ArenaHandler::Instance();
    ASSERT_NE(arena, nullptr);
    car = world().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    run = car->GetComponent<PlayerHandler>();
    controller = car->GetComponent<VehicleController>();
    body = car->GetComponent<RigidBody>();
    ASSERT_TRUE(run && controller && body);
}

double ArenaTest::Now() { return Time::timeAsDouble(); }

}  // namespace arenatest
