/*
 * Turns a traffic car's passage beside the vehicle into a scored near miss. Setup must run before
 * Check, since it makes the sound source and fills in the layer mask and clips. Check then
 * compares what each side sees now with the name remembered from the last check, and Score runs at
 * the moment a remembered car is gone. The settings and the record are references into state kept
 * elsewhere, so a write here shows there at once.
 */
#include "game/run/NearMissSensors.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/World.h"
#include "game/run/CanvasElements.h"
#include "game/run/HighwayHandler.h"
#include "game/run/HudStateMarks.h"
#include "game/run/PointsLabels.h"
#include "game/run/RunVehicle.h"
#include "game/setup/HapticFeedback.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/VehicleController.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float AngledRayLength = 1.5f;  ///< metres
constexpr float LevelRayLength = 1.0f;   ///< metres
// Cosine and sine make a unit direction tilted 15° down: about 0.97 sideways and 0.26 down, so the
// 1.5 m ray reaches some 1.45 m out and 0.39 m below the pivot.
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

void NearMissSensors::Setup() {
    CreateSound();
    HighwayHandler* highway = HighwayHandler::Instance();
    settings_.clips.clear();
    if (highway)
        for (const auto& clip : highway->nearMissClips) settings_.clips.push_back(clip);
    CanvasElements* anchor = vehicle_.world().FindObjectOfType<CanvasElements>();
    anchor_ = anchor ? &anchor->sceneObject() : nullptr;
    // Without a highway the mask is 0, so the rays see no layer and nothing can score.
    settings_.trafficCarsLayer = highway ? highway->trafficCarsLayer : 0;
}

void NearMissSensors::CreateSound() {
    SceneObject& vehicle = vehicle_.Object();
    SceneObject* sound = vehicle_.world().CreateObject("NearMissSound");
    sound->transform().SetPositionAndRotation(vehicle.transform().position(), vehicle.transform().rotation());
    sound->transform().SetParent(&vehicle.transform(), true);
    AudioSource* source = sound->AddComponent<AudioSource>();
    source->playOnAwake = false;  // only a near miss plays it (not a return from the pause menu)
    source->minDistance = 10.0f;
    source->volume = 0.25f;
    source->spatialBlend = 0.0f;
    sound_ = source;
}

void NearMissSensors::Check() {
    SceneObject* player = vehicle_.Player();
    if (!player) return;
    const Transform& vehicle = player->transform();
    VehicleController* controller = vehicle_.Controller();
    const float speedValue = controller ? controller->speed : 0.0f;

    for (float side : {-1.0f, 1.0f}) {
        std::optional<std::string>& held = side < 0.0f ? record_.heldLeft : record_.heldRight;
        if (std::optional<std::string> seen = SenseSide(vehicle, side, settings_.trafficCarsLayer)) {
            // A second car seen straight after the first just replaces the name; nothing scores
            // until the side is clear.
            held = std::move(seen);
        } else {
            // Leaving at a speed value of 50 or less scores nothing, and the name is dropped
            // either way, so one pass scores at most once.
            if (held && speedValue > MinSpeed) Score();
            held.reset();
        }
    }
}

void NearMissSensors::Score() {
    record_.nearMisses += 1;
    record_.combo += 1;
    record_.comboTime = 0.0f;
    PlaySound();
    HapticFeedback::NearMiss();
    labels_.ShowAt(anchor_ ? &anchor_->transform() : nullptr, Coins,
                   PlayerOptions::ColourSafeHud() ? HudStateMarks::NearMissCaption : nullptr);
    record_.coins = Mathf::AddClamped(record_.coins, Coins);
}

void NearMissSensors::PlaySound() {
    const std::vector<Ref<AudioClip>>& clips = settings_.clips;
    if (!sound_ || clips.empty()) return;
    // The index relies on the integer Range leaving out its upper end: three clips give 0, 1 or 2.
    sound_->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    sound_->pitch = Random::Range(MinPitch, 1.0f);
    sound_->Play();
}
