/*
 * Publishes the state of the player's run as named text values, refreshed on every late update.
 * Live figures come from the PlayerHandler on the car, the banked coins and best distance from the
 * settings store; nothing is written back to either.
 */
#include "game/run/RunReporter.h"

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/run/DistanceTravel.h"
#include "game/run/PlayerHandler.h"

#include <iomanip>
#include <sstream>

using namespace engine;

void RunReporter::LateUpdate() {
    // Searched again each time until a tagged car with a PlayerHandler turns up, then kept. Until
    // then nothing is reported, not even the stored values.
    if (!run_) {
        SceneObject* car = sceneObject().world()->FindWithTag("Player");
        if (car) run_ = car->GetComponent<PlayerHandler>();
    }
    PlayerHandler* run = run_.Get();
    if (!run) return;
    std::ostringstream energy;
    // Two fixed decimals: 87.5 reads "87.50".
    energy << std::fixed << std::setprecision(2) << run->totalEnergy;
    Application::Report("run coins", std::to_string(run->totalCoins));
    Application::Report("energy", energy.str());
    Application::Report("near misses", std::to_string(run->nearMisses));
    if (auto* distance = run->GetComponent<DistanceTravel>())
        Application::Report("distance", DistanceTravel::DecimalText(DistanceTravel::RoundedDistance(distance->distanceTravelled)) + " KM");
    Application::Report("run", run->gameover ? "ended" : "running");
    Application::Report("banked coins", std::to_string(SettingsStore::Main().GetInt("PlayerCoins")));
    Application::Report("best distance", DistanceTravel::DecimalText(SettingsStore::Main().GetFloat("BestDistance")) + " KM");
}

void RunReporter::Reflect(TypeBuilder<RunReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(RunReporter)
