#pragma once
// SceneVehicleSpawner: the one spawner of a gameplay scene, and its GameScene (game type, time
// of day, reset point: game/setup/GameScene.h). On creation it sets the game's time scale
// (GameRules::GameplayTimeScale) and frame rate (50), instantiates the vehicle chosen in the
// front end ("CarIndex") at its own position and rotation, wires it to the chase camera and to
// the world of the scene's game type, counts the play and dresses the car for day or night.
// It is the one place that wires the subsystems together (game/spawn is above vehicles, world
// and run; see docs/architecture.md).
//
// What a vehicle template must carry (checked, with an error naming the template): a
// RigidBody on its root (every game type), a VehicleController on its root (highway mode)
// and a VehicleCameraConfig on its root (free roam and arena). Lights whose object is named
// exactly "Head light" are its headlights; trail renderers anywhere below it are its trails.
//
// Bad data does not crash the scene: a "CarIndex" outside 0..9 spawns vehicle 0 with a
// warning; a missing template or a missing member is logged and the steps that need it are
// skipped.

#include "engine/data/Asset.h"
#include "engine/scene/World.h"
#include "game/setup/GameScene.h"

#include <vector>

class VehicleCamera;

class SceneVehicleSpawner : public GameScene {
    OVERTAKE_COMPONENT(SceneVehicleSpawner)
public:
    static inline engine::Ref<SceneVehicleSpawner> _Instance;
    static SceneVehicleSpawner* Instance() { return engine::SceneInstance(_Instance); }

    // Run-time state, taken on creation.
    /// The vehicle list's own template array (not a copy); index = vehicle index.
    std::vector<engine::TemplateRef>* playerCars = nullptr;
    /// The scene's chase camera.
    engine::Ref<VehicleCamera> carCamera;
    /// "LightShaft" from the resource folder: the beam put under every headlight at night.
    engine::TemplateRef lightShaft;

    void Awake() override;

private:
    void Spawn(int carIndex);
};
