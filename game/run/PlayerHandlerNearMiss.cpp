// PlayerHandler: the near-miss sensors. Two side sensors of rays that see only traffic cars. A car
// that was inside a sensor and has just left it while the speed value is above 50 is a near
// miss: 100 coins, a floating "100" and a near-miss sound at a random pitch.
//
// Rays start at the vehicle's pivot; directions are in the vehicle's own axes (right, up,
// forward). Per side the angled ray (15° down, 1.5 m) is cast first and the level ray (1 m)
// only when it misses, so at most four short casts a frame.

#include "engine/core/Mathf.h"
#include "engine/scene/World.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/VehicleController.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float AngledRayLength = 1.5f;  ///< metres
constexpr float LevelRayLength = 1.0f;   ///< metres
const float Cos15 = Mathf::Cos(15.0f * Mathf::Deg2Rad);
const float Sin15 = Mathf::Sin(15.0f * Mathf::Deg2Rad);

/// Casts one side's rays; the name of the object hit (the body's object for a body's collider).
std::optional<std::string> SenseSide(const Transform& vehicle, float side, int layerMask) {
    const Vector3 origin = vehicle.position();
    RaycastHit hit;
    const Vector3 angled = vehicle.TransformDirection(Vector3{side * Cos15, -Sin15, 0.0f});
    if (Physics::Raycast(origin, angled, hit, AngledRayLength, layerMask) && hit.sceneObject)
        return hit.sceneObject->name();
    const Vector3 level = vehicle.TransformDirection(Vector3{side, 0.0f, 0.0f});
    if (Physics::Raycast(origin, level, hit, LevelRayLength, layerMask) && hit.sceneObject)
        return hit.sceneObject->name();
    return std::nullopt;
}

}  // namespace

void PlayerHandler::CreateNearMissSoundEffect() {
    SceneObject& vehicle = Vehicle();
    SceneObject* sound = sceneObject().world()->CreateObject("NearMissSound");
    sound->transform().SetPositionAndRotation(vehicle.transform().position(), vehicle.transform().rotation());
    sound->transform().SetParent(&vehicle.transform(), true);
    AudioSource* source = sound->AddComponent<AudioSource>();
    source->playOnAwake = false;  // only a near miss plays it (not a return from the pause menu)
    source->minDistance = 10.0f;
    source->volume = 0.25f;
    source->spatialBlend = 0.0f;
    nearMissAudio = source;
}

void PlayerHandler::CheckNearMiss() {
    if (!player) return;
    const Transform& vehicle = player->transform();
    const float speedValue = playerCarController ? playerCarController->speed : 0.0f;

    for (float side : {-1.0f, 1.0f}) {
        std::optional<std::string>& held = side < 0.0f ? currentTrafficCarNameLeft : currentTrafficCarNameRight;
        if (std::optional<std::string> seen = SenseSide(vehicle, side, trafficCarsLayer)) {
            held = std::move(seen);
        } else {
            if (held && speedValue > NearMissSpeed) ScoreNearMiss();
            held.reset();
        }
    }
}

void PlayerHandler::ScoreNearMiss() {
    nearMisses += 1;
    combo += 1;
    comboTime = 0.0f;
    NearMissSoundEffect();
    NearMissPoints();
}

void PlayerHandler::NearMissSoundEffect() {
    // No clips is a scene error; the near miss still counts, silently.
    if (!nearMissAudio || nearMissClips.empty()) return;
    nearMissAudio->clip = nearMissClips[static_cast<size_t>(Random::Range(0, static_cast<int>(nearMissClips.size())))];
    nearMissAudio->pitch = Random::Range(0.85f, 1.0f);
    nearMissAudio->Play();
}

void PlayerHandler::NearMissPoints() {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (takenPointsLabel && canvas && hud && hud->gameplayCanvas) {
        World& world = *sceneObject().world();
        SceneObject* label = world.Instantiate(*takenPointsLabel, canvas->transform().position(), Quaternion::Identity());
        label->transform().SetParent(&hud->gameplayCanvas->transform(), true);
        if (Text* text = label->GetComponentInChildren<Text>()) text->SetText(std::to_string(NearMissCoins));
    }
    totalCoins = Mathf::AddClamped(totalCoins, NearMissCoins);
}

void PlayerHandler::TakenPointsLabel(int points) {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!takenPointsLabel || !hud || !hud->gameplayCanvas) return;
    World& world = *sceneObject().world();
    Transform& parent = hud->gameplayCanvas->transform();
    SceneObject* label = world.Instantiate(*takenPointsLabel, parent.position(), Quaternion::Identity());
    label->transform().SetParent(&parent, true);
    if (Text* text = label->GetComponentInChildren<Text>()) text->SetText(std::to_string(points));
}
