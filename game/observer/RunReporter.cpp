/*
 * Takes a snapshot of the run and the saved totals each frame, compares it with the previous one
 * and reports the lines that differ. The PlayerHandler is found through the player's tag and kept;
 * the distance comes from a DistanceTravel beside it, which may be absent.
 */
#include "game/observer/RunReporter.h"

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/run/DistanceTravel.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"

#include <cmath>
#include <iomanip>
#include <sstream>

using namespace engine;

void RunReporter::LateUpdate() {
    if (!run_) {
        SceneObject* car = sceneObject().world()->FindWithTag(Tag::Player);
        if (car) run_ = car->GetComponent<PlayerHandler>();
    }
    PlayerHandler* run = run_.Get();
    if (!run) return;
    // Lines are written when their value changes: the summary keeps the last one anyway.
    Shown now;
    now.coins = run->totalCoins;
    // Compared in hundredths because the line shows two decimals: 57.121 and 57.124 both give
    // 5712, so no new line is written.
    now.energyHundredths = static_cast<long long>(std::lround(run->totalEnergy * 100.0f));
    now.nearMisses = run->nearMisses;
    auto* distance = run->GetComponent<DistanceTravel>();
    // -1 marks a run without a distance component. Real distances start at 0, so the line appears
    // as soon as the component does.
    now.metres = distance ? static_cast<long long>(std::floor(distance->distanceTravelled)) : -1;
    now.kilometres = distance ? DistanceTravel::RoundedDistance(distance->distanceTravelled) : 0.0f;
    now.ended = run->gameover;
    now.banked = SettingsStore::Main().GetInt(SavedKey::PlayerCoins);
    now.best = SettingsStore::Main().GetFloat(SavedKey::BestDistance);
    // Forces every available line out once; without it a run starting at 0 coins would match the
    // zeros in shown_ and get no line.
    const bool first = !reported_;
    reported_ = true;

    if (first || now.coins != shown_.coins) Application::Report("run coins", std::to_string(now.coins));
    if (first || now.energyHundredths != shown_.energyHundredths) {
        std::ostringstream energy;
        energy << std::fixed << std::setprecision(2) << run->totalEnergy;
        Application::Report("energy", energy.str());
    }
    if (first || now.nearMisses != shown_.nearMisses) Application::Report("near misses", std::to_string(now.nearMisses));
    // One line carries both figures, so a change in either rewrites it.
    if (distance && (first || now.metres != shown_.metres || now.kilometres != shown_.kilometres))
        Application::Report("distance", DistanceTravel::DecimalText(now.kilometres) + " KM (" + std::to_string(now.metres) + " m)");
    if (first || now.ended != shown_.ended) Application::Report("run", now.ended ? "ended" : "running");
    if (first || now.banked != shown_.banked) Application::Report("banked coins", std::to_string(now.banked));
    if (first || now.best != shown_.best) Application::Report("best distance", DistanceTravel::DecimalText(now.best) + " KM");
    // Stored only after all comparisons, which need the previous frame's values.
    shown_ = now;
}

void RunReporter::Reflect(TypeBuilder<RunReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(RunReporter)
