#pragma once
// SceneVehicleSpawner: the one spawner of a gameplay scene. On creation it sets the game's
// time scale (1.2) and frame rate (50), instantiates the vehicle chosen in the front end
// ("CarIndex") at its own position and rotation, wires it to the chase camera and to the world
// of the scene's game type, counts the play and dresses the car for day or night. Afterwards
// it answers Instance() / _gameType for the rest of the scene and is the reset point of the
// HUD's reset-car action.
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
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <vector>

class VehicleCamera;

class SceneVehicleSpawner : public engine::Component {
    OVERTAKE_COMPONENT(SceneVehicleSpawner)
public:
    enum class GameType { freeRoamMode = 0, highwayMode = 1, arenaMode = 2 };
    enum class DayType { day = 0, night = 1 };

    static inline engine::Ref<SceneVehicleSpawner> _Instance;
    static SceneVehicleSpawner* Instance() { return engine::SceneInstance(_Instance); }

    GameType _gameType = GameType::freeRoamMode;  ///< game type of this scene (setting)
    DayType _dayType = DayType::day;              ///< time of day of this scene (setting)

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
