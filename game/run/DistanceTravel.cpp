/*
 * Adds up the path the object covers frame by frame and shows it on the HUD beside the speed.
 * Start caches the texts and the first position, or marks the main menu, after which Update
 * returns at once. Update passes the raw metres through RoundedDistance and DecimalText, keeping
 * the last text so that only a changed figure is formatted again. The results screen uses the same
 * two helpers.
 */
#include "game/run/DistanceTravel.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/core/FixedDecimals.h"
#include "game/setup/GameRules.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/VehicleController.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace engine;

namespace {

Text* TextUnder(const char* objectName) {
    SceneObject* o = World::Require().Find(objectName);
    return o ? o->GetComponentInChildren<Text>() : nullptr;
}

}  // namespace

float DistanceTravel::RoundedDistance(float worldMetres) {
    // The division is in float, the rounding in double: 234.5 m is 2.345f = 2.34500003 and
    // shows as 2.35.
    const float shown = worldMetres / 100.0f;
    return static_cast<float>(std::nearbyint(static_cast<double>(shown) * 100.0) / 100.0);
}

std::string DistanceTravel::DecimalText(float value) {
    // The fewest decimals that read back as the same float (112 is the most a float can need;
    // a text too long for the buffer falls back to six decimals).
    char buffer[64];
    // For 2.5 the text without decimals reads back as a whole number and fails, while one decimal
    // matches and is returned. NaN equals nothing, so it ends at the fallback.
    for (int decimals = 0; decimals <= 112; ++decimals) {
        int n = FixedDecimals::Write(value, decimals, buffer, sizeof buffer);
        if (n < 0 || n >= static_cast<int>(sizeof buffer)) break;
        if (std::strtof(buffer, nullptr) == value) return std::string(buffer, static_cast<size_t>(n));
    }
    return std::to_string(value);
}

std::string DistanceTravel::SpeedText(float speedValue) { return std::to_string(Mathf::CeilToInt(speedValue)) + " Km/h"; }

void DistanceTravel::Start() {
    if (SceneManager::GetActiveScene().name == "MainMenu") {
        inMainMenu_ = true;
        return;
    }
    // Without this the first Update would measure from the default position and add that jump to
    // the run.
    lastPosition = transform().position();
    carController = GetComponent<VehicleController>();
    speedObj = TextUnder("SpeedObj");
    distanceTravel = TextUnder("Distance");
    bestDistance = TextUnder("Best");
    if (bestDistance) bestDistance->SetText(DecimalText(SettingsStore::Main().GetFloat(SavedKey::BestDistance)) + " KM");
}

void DistanceTravel::Update() {
    if (inMainMenu_) return;
    const Vector3 position = transform().position();
    distanceTravelled += Vector3::Distance(position, lastPosition);
    lastPosition = position;
    if (speedObj && carController) ShowSpeed(carController->speed);
    else if (speedObj)  // a vehicle without a car controller (the helicopter) shows its body's speed
        if (auto* body = GetComponent<RigidBody>()) ShowSpeed(GameRules::SpeedValue(body->velocity()));
    if (distanceTravel) {
        const float shown = RoundedDistance(distanceTravelled);
        // The flag forces the first formatting, since a run at 0 already equals the initial
        // shownDistance_. Comparing bytes lets an unchanged NaN match itself.
        if (!distanceShown_ || std::memcmp(&shown, &shownDistance_, sizeof shown) != 0) {
            distanceText_ = DecimalText(shown) + " KM";
            shownDistance_ = shown;
            distanceShown_ = true;
        }
        distanceTravel->SetText(distanceText_);
    }
}

// Callers check speedObj first. Values such as 50.2 and 50.9 both round up to 51 and share one
// text.
void DistanceTravel::ShowSpeed(float speedValue) {
    const int shown = Mathf::CeilToInt(speedValue);
    if (!speedShown_ || shown != shownSpeed_) {
        speedText_ = SpeedText(speedValue);
        shownSpeed_ = shown;
        speedShown_ = true;
    }
    speedObj->SetText(speedText_);
}

void DistanceTravel::Reflect(TypeBuilder<DistanceTravel>&) {}

OVERTAKE_REGISTER_COMPONENT(DistanceTravel)
