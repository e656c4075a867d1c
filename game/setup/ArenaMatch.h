#pragma once
// ArenaMatch: what the spawner needs of an arena scene's match, so that it wires the spawned
// car in without knowing the arena's folder: the match component (game/arena ArenaHandler)
// also derives from this interface and is found through it.

#include "engine/scene/World.h"

class ArenaMatch {
public:
    virtual ~ArenaMatch() = default;

    /// The player's car, set before SpawnAI.
    virtual void SetPlayerCar(engine::SceneObject& car) = 0;
    /// Spawns the opponents and freezes everybody for the intro (once, on creation of the scene).
    virtual void SpawnAI() = 0;

    /// The scene's match (also while the scene is being built); null in a scene without one.
    static ArenaMatch* Find(const engine::World& world) {
        const std::vector<ArenaMatch*> found = world.FindObjectsOfType<ArenaMatch>();
        return found.empty() ? nullptr : found.front();
    }
};
