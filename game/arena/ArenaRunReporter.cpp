/*
 * Follows the match by polling it each frame and reports what changed since the last look. Start
 * copies the spawned cars into opponents_, and Update then checks for the reveal, watches the cars
 * and finally judges the outcome. That order matters: an elimination seen in this frame is already
 * counted when the outcome is decided. Without an ArenaHandler it reports nothing.
 */
#include "game/arena/ArenaRunReporter.h"

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/arena/AICarDriver.h"
#include "game/arena/ArenaHandler.h"
#include "game/run/PlayerHandler.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

std::string Seconds(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f s", t);
    return buffer;
}

}  // namespace

void ArenaRunReporter::Start() {
    arena_ = ArenaHandler::Instance();
    if (!arena_) return;
    // The list is taken once, so the cars must have been spawned by now.
    for (const Ref<SceneObject>& car : arena_->allAiCars)
        if (car) opponents_.push_back({car, car->GetComponent<AICarDriver>(), nullptr, false, false});
    Application::Report("arena opponents", std::to_string(opponents_.size()) + " AI cars");
    Application::Report("arena outcome", "running");
    Application::Report("arena plays", std::to_string(SettingsStore::Main().GetInt("TotalArenaPlays")));
}

void ArenaRunReporter::Update() {
    if (!arena_) return;
    // Looked up again each frame until a PlayerHandler is found.
    if (!run_)
        if (SceneObject* car = sceneObject().world()->FindWithTag("Player")) run_ = car->GetComponent<PlayerHandler>();

    // An active HUD alone does not prove the reveal, since CountDown hides it only at the end of a
    // frame; the first driver must have control as well.
    if (!revealed_ && arena_->controllerHUD && arena_->controllerHUD->activeSelf() && !opponents_.empty() &&
        opponents_.front().driver && opponents_.front().driver->canControl) {
        revealed_ = true;
        Application::Report("arena reveal", "at " + Seconds(Time::timeAsDouble()));
    }
    WatchOpponents();
    ReportOutcome();
}

void ArenaRunReporter::WatchOpponents() {
    int contacts = 0;
    bool targetsChanged = false;
    for (Opponent& o : opponents_) {
        AICarDriver* driver = o.driver.Get();
        if (!driver) continue;
        contacts += driver->carContacts;
        // The out flag makes each car count once, although it stays inactive afterwards.
        if (!o.out && o.car && !o.car->activeSelf()) {
            o.out = true;
            ++eliminated_;
            lastOutAt_ = Time::timeAsDouble();
            Application::Report("arena elimination " + std::to_string(eliminated_),
                                driver->AIName + " out at " + Seconds(lastOutAt_));
        }
        // Frozen cars are passed over, so a target drawn during the intro counts only once the car
        // may drive.
        if (o.out || !driver->canControl) continue;
        // Compares with the last target seen: drawing A, A, B counts as two chosen.
        if (driver->waypoint.Get() != o.lastTarget.Get()) {
            o.lastTarget = driver->waypoint;
            o.reached = false;
            ++targets_;
            targetsChanged = true;
        }
        // A car that has drawn itself is at distance 0 and would otherwise count as having reached
        // its target.
        if (o.lastTarget && !o.reached &&
            Vector3::Distance(o.lastTarget->position(), driver->transform().position()) <= ReachDistance &&
            o.lastTarget.Get() != &driver->transform()) {
            o.reached = true;
            ++reached_;
            targetsChanged = true;
        }
    }
    if (targetsChanged)
        Application::Report("arena targets", std::to_string(targets_) + " chosen, " + std::to_string(reached_) + " reached");
    // contacts_ starts at -1, so a first total of 0 is reported too.
    if (contacts != contacts_) {
        contacts_ = contacts;
        Application::Report("arena car contacts", std::to_string(contacts));
    }
}

void ArenaRunReporter::ReportOutcome() {
    PlayerHandler* run = run_.Get();
    if (!run || ended_) return;
    if (!run->gameover) {
        // Refreshed each frame until the run ends, so it holds the total of the frame before. With
        // 120 coins then and 170 at the end, the win shows +50.
        coinsBeforeBox_ = run->totalCoins;  // the magic box adds its bonus in the frame the run ends
        return;
    }
    ended_ = true;
    const double t = Time::timeAsDouble();
    const int opponents = static_cast<int>(opponents_.size());
    std::string outcome;
    // A win needs both all opponents out and a coin gain in the final frame. Otherwise empty
    // energy is tested first, and the dead zone is what remains.
    if (opponents > 0 && eliminated_ == opponents && run->totalCoins > coinsBeforeBox_)
        outcome = "won: last opponent out at " + Seconds(lastOutAt_) + ", magic box collected at " + Seconds(t) + " (+" +
                  std::to_string(run->totalCoins - coinsBeforeBox_) + " coins)";
    else if (run->totalEnergy <= 0.0f)
        outcome = "lost: energy empty at " + Seconds(t);
    else
        outcome = "lost: the player's car fell into the dead zone at " + Seconds(t) + " (" + std::to_string(eliminated_) + " of " +
                  std::to_string(opponents) + " opponents out)";
    Application::Report("arena outcome", outcome);
    Application::Report("arena plays", std::to_string(SettingsStore::Main().GetInt("TotalArenaPlays")));
}

void ArenaRunReporter::Reflect(TypeBuilder<ArenaRunReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(ArenaRunReporter)
