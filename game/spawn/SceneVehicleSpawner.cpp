#include "game/spawn/SceneVehicleSpawner.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/Light.h"
#include "engine/render/TrailRenderer.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/ArenaMatch.h"
#include "game/setup/GameRules.h"
#include "game/setup/HighwayRunHook.h"
#include "game/setup/MessageNames.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/VehicleController.h"
#include "game/setup/VehicleList.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehicleCameraConfig.h"
#include "game/world/CoinsPooling.h"
#include "game/world/RoadPooling.h"
#include "game/world/TrafficPooling.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* kHeadLight = "Head light";  // exact, case-sensitive

void CountPlay(const char* key) { SettingsStore::Main().AddInt(key, 1); }

}  // namespace

void SceneVehicleSpawner::Awake() {
    // Cached at once: the player run created inside Spawn asks for it straight away.
    _Instance = this;
    GameScene::_Instance = this;

    // 1-2. The game runs 20 % faster than real time, at 50 frames per second.
    Time::SetTimeScale(GameRules::GameplayTimeScale);
    Time::SetTargetFrameRate(50);

    // 3. The vehicle list's own array.
    if (VehicleList* list = VehicleList::Instance()) {
        list->Fill();
        playerCars = &list->playerCars;
    } else {
        Log::Error("SceneVehicleSpawner on ", sceneObject().Path(),
                   ": the scene has no VehicleList, so there is no vehicle to spawn; add one to the scene");
    }

    // 4. The chase camera.
    carCamera = sceneObject().world()->FindObjectOfType<VehicleCamera>();
    if (!carCamera)
        Log::Error("SceneVehicleSpawner on ", sceneObject().Path(),
                   ": the scene has no VehicleCamera; the vehicle is spawned without a chase camera");

    // 5. The headlight beam.
    lightShaft = Resources::Load("LightShaft");

    // 6. A run code's car, once, else the one chosen in the front end.
    const int carIndex = HighwayRunHook::nextCarIndex.value_or(SettingsStore::Main().GetInt(SavedKey::CarIndex));
    HighwayRunHook::nextCarIndex.reset();
    Spawn(carIndex);
}

void SceneVehicleSpawner::Spawn(int carIndex) {
    World& world = *sceneObject().world();
    if (!playerCars) return;  // no vehicle list (logged on creation)

    // A damaged store may hold any number; the front end only writes 0..9.
    if (carIndex < 0 || carIndex >= static_cast<int>(playerCars->size())) {
        Log::Warning("SceneVehicleSpawner: \"CarIndex\" holds ", carIndex,
                     ", which names no vehicle (0 to ", static_cast<int>(playerCars->size()) - 1,
                     "); spawning vehicle 0 instead");
        carIndex = 0;
    }
    const std::string templatePath = VehicleList::TemplatePath(carIndex);
    SceneObject* original = (*playerCars)[static_cast<size_t>(carIndex)].Get();
    if (!original) {
        Log::Error("SceneVehicleSpawner: vehicle ", carIndex, " has no template \"", templatePath,
                   "\" in the resource folder; nothing was spawned");
        return;
    }

    // What this game type needs of the template.
    const bool highway = _gameType == GameType::highwayMode;
    std::string missing;
    auto need = [&](bool present, const char* what) {
        if (!present) missing += (missing.empty() ? "" : ", ") + std::string(what);
    };
    need(original->GetComponent<RigidBody>() != nullptr, "RigidBody");
    if (highway) need(original->GetComponent<VehicleController>() != nullptr, "VehicleController");
    else need(original->GetComponent<VehicleCameraConfig>() != nullptr, "VehicleCameraConfig");
    if (!missing.empty())
        Log::Error("SceneVehicleSpawner: vehicle template \"", templatePath, "\" has no ", missing,
                   " on its root; the vehicle is spawned without the set-up that needs it");

    // 1. The car, at the spawner's placement.
    SceneObject* car = world.Instantiate(*original, transform().position(), transform().rotation());
    if (!car) return;
    RigidBody* body = car->GetComponent<RigidBody>();
    VehicleCameraConfig* camConfig = car->GetComponent<VehicleCameraConfig>();
    VehicleCamera* camera = carCamera.Get();

    // 2-3. Trails and lights of the car, and every light of the scene (the car's included).
    std::vector<TrailRenderer*> trails = car->GetComponentsInChildren<TrailRenderer>();
    std::vector<Light*> carLights = car->GetComponentsInChildren<Light>();
    std::vector<Light*> sceneLights = world.FindObjectsOfType<Light>();

    // 4. Lens flares off: no light keeps a flare and no camera draws them.
    if (SettingsStore::Main().GetInt(SavedKey::LensFlares) == 0) {
        for (Light* light : sceneLights) light->flare = nullptr;
        for (Camera* cam : world.FindObjectsOfType<Camera>())
            if (FlareLayer* layer = cam->GetComponent<FlareLayer>()) layer->SetEnabled(false);
    }

    // Camera follows the car with the car's own distance, height and reverse view.
    auto followWithCarSettings = [&] {
        if (!camera) return;
        camera->playerCar = &car->transform();
        if (camConfig) {
            camera->distance = camConfig->distance;
            camera->height = camConfig->height;
            camera->reverseCam = camConfig->reverseCam;
        }
    };

    // 5. The world of the game type. The player run's creation step runs inside AddComponent
    // and already sees _gameType (and, in highway mode, the controller's highway mode).
    switch (_gameType) {
        case GameType::arenaMode: {
            // An arena scene without its match (a bare test scene) drives without opponents.
            ArenaMatch* arena = ArenaMatch::Find(world);
            car->AddComponent<PlayerHandler>();
            if (arena) arena->SetPlayerCar(*car);
            followWithCarSettings();
            if (arena) arena->SpawnAI();
            CountPlay(SavedKey::TotalArenaPlays);
            break;
        }
        case GameType::highwayMode: {
            // A highway scene without its pools (a bare test scene) drives without them.
            RoadPooling* roadPool = RoadPooling::Instance();
            TrafficPooling* trafficPool = TrafficPooling::Instance();
            CoinsPooling* coinsPool = CoinsPooling::Instance();
            if (roadPool) roadPool->player = &car->transform();
            if (trafficPool) trafficPool->player = &car->transform();
            if (coinsPool) coinsPool->player = &car->transform();
            if (roadPool) roadPool->Initializing();
            if (trafficPool) trafficPool->Initializing();
            if (coinsPool) coinsPool->Initializing();

            // One physics step's push: the car's world forward × 250 read in the car's own
            // axes, as an acceleration (m/s², mass ignored). Facing world +z this is straight
            // ahead, 5 m/s after a 0.02 s step.
            if (body) body->AddRelativeForce(car->transform().forward() * 250.0f, ForceMode::Acceleration);
            if (VehicleController* controller = car->GetComponent<VehicleController>()) {
                controller->highwayMode = true;
                controller->highSpeedSteerAngle = 15.0f;
            }
            car->AddComponent<PlayerHandler>();
            if (camera) {
                camera->playerCar = &car->transform();
                camera->reverseCam = false;  // distance and height stay as the scene set them
            }
            CountPlay(SavedKey::TotalHighwayPlays);
            if (HighwayRunHook::handler) HighwayRunHook::handler(*car, carIndex);
            break;
        }
        case GameType::freeRoamMode: {
            car->AddComponent<PlayerHandler>();
            followWithCarSettings();
            if (carIndex == 8)
                if (SceneObject* platforms = world.Find("Platforms")) platforms->SetActive(false);
            CountPlay(SavedKey::FreeRoamPlays);
            break;
        }
    }

    // 6. Day or night dressing of the car.
    if (_dayType == DayType::night) {
        engine::SendMessage(*car, MessageName::EnableNightMode, {}, Require::None);
        for (TrailRenderer* trail : trails) trail->SetEnabled(true);
        for (Light* light : carLights)
            if (light->name() == kHeadLight) light->intensity = 1.0f;
        bool shaftMissingLogged = false;
        for (Light* light : carLights) {
            if (light->name() != kHeadLight) continue;
            if (!lightShaft) {
                if (!shaftMissingLogged)
                    Log::Error("SceneVehicleSpawner: night scene without the \"LightShaft\" template; the headlights of \"",
                               templatePath, "\" get no beam");
                shaftMissingLogged = true;
                continue;
            }
            Transform& at = light->transform();
            world.Instantiate(*lightShaft, at.position(), at.rotation(), &at);
        }
    } else {
        for (TrailRenderer* trail : trails) trail->SetEnabled(false);
        for (Light* light : carLights)
            if (light->name() == kHeadLight) light->intensity = 0.0f;
    }
}

void SceneVehicleSpawner::Reflect(TypeBuilder<SceneVehicleSpawner>& t) {
    t.Inherit<GameScene>();
}

OVERTAKE_REGISTER_COMPONENT(SceneVehicleSpawner)
