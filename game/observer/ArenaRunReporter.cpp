/*
 * Gathers the arena match into summary lines. Start copies the AI drivers of the arena handler
 * into opponents_, the listener callbacks add events as they are told of them, and Update polls
 * the drivers for new targets and contacts. The elimination callback keeps the count and the time
 * of the latest elimination, which the outcome line uses when the run ends. With no arena handler
 * at Start the list stays empty and Update has no driver to follow.
 */
#include "game/observer/ArenaRunReporter.h"

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/arena/AICarDriver.h"
#include "game/arena/AIDifficulty.h"
#include "game/arena/ArenaHandler.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

std::string Seconds(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f s", t);
    return buffer;
}

void ReportPlays() { Application::Report("arena plays", std::to_string(SettingsStore::Main().GetInt(SavedKey::TotalArenaPlays))); }

}  // namespace

void ArenaRunReporter::Start() {
    ArenaHandler* arena = ArenaHandler::Instance();
    if (!arena) return;
    // Null cars and cars without a driver get no entry, so the reported number of opponents counts
    // drivers, not spawned objects.
    for (const Ref<SceneObject>& car : arena->allAiCars)
        if (AICarDriver* driver = car ? car->GetComponent<AICarDriver>() : nullptr) opponents_.push_back({driver, nullptr, false});
    Application::Report("arena opponents", std::to_string(opponents_.size()) + " AI cars");
    Application::Report("arena difficulty", AIDifficulty::Name(arena->difficulty));
    Application::Report("arena outcome", "running");
    ReportPlays();
}

void ArenaRunReporter::OnMatchRevealed() {
    if (revealed_) return;  // the countdown's end after a skip reveals once more
    revealed_ = true;
    Application::Report("arena reveal", "at " + Seconds(Time::timeAsDouble()));
}

void ArenaRunReporter::OnOpponentEliminated(const std::string& aiName, int aiIndex) {
    lastOutAt_ = Time::timeAsDouble();
    std::string pusher;
    // An index outside the list or a null driver leaves pusher empty, and the elimination is then
    // written as "by itself".
    if (aiIndex >= 0 && aiIndex < static_cast<int>(opponents_.size()))
        if (AICarDriver* driver = opponents_[static_cast<size_t>(aiIndex)].driver.Get()) pusher = driver->PushedBy();
    std::string how = "by itself";
    if (!pusher.empty()) {
        ++pushedOut_;
        // The driver gives its pusher only by name, so the player's share is found by comparing
        // that name with the tagged car's.
        SceneObject* player = sceneObject().world()->FindWithTag(Tag::Player);
        if (player && player->name() == pusher) ++byPlayer_;
        how = "pushed by " + pusher;
    }
    // The count goes up inside this call, so the first key ends in 1 and the line below must come
    // after it. If the third car out is the second one pushed and the player pushed one of them,
    // the lines are "arena elimination 3" and "2 of 3 (1 by the player)".
    Application::Report("arena elimination " + std::to_string(++eliminated_), aiName + " out at " + Seconds(lastOutAt_) + " (" + how + ")");
    Application::Report("arena pushed out", std::to_string(pushedOut_) + " of " + std::to_string(eliminated_) + " (" +
                                                std::to_string(byPlayer_) + " by the player)");
}

void ArenaRunReporter::OnWinPanelLeft(const std::string& choice) {
    Application::Report("arena win panel", choice + " at " + Seconds(Time::timeAsDouble()));
}

void ArenaRunReporter::OnRunEnded(const RunEnd& end) {
    const std::string at = Seconds(Time::timeAsDouble());
    std::string outcome;
    switch (end.cause) {
        case EndCause::win: {
            SceneObject* car = sceneObject().world()->FindWithTag(Tag::Player);
            PlayerHandler* run = car ? car->GetComponent<PlayerHandler>() : nullptr;
            // The time of the last elimination comes from OnOpponentEliminated, and the coins are
            // left out when the tagged car has no PlayerHandler.
            outcome = "won: last opponent out at " + Seconds(lastOutAt_) + ", magic box collected at " + at +
                      (run ? " (run coins " + std::to_string(run->totalCoins) + ")" : "");
            break;
        }
        case EndCause::energyEmpty: outcome = "lost: energy empty at " + at; break;
        case EndCause::deadZone: outcome = "lost: the player's car fell into the dead zone at " + at; break;
        default: outcome = "ended at " + at; break;
    }
    Application::Report("arena outcome", outcome + " (" + std::to_string(eliminated_) + " of " +
                                             std::to_string(opponents_.size()) + " opponents out)");
    // Reads the saved counter again, so a value changed since Start replaces the one reported
    // there.
    ReportPlays();
}

void ArenaRunReporter::Update() {
    int contacts = 0;
    bool targetsChanged = false;
    for (Opponent& o : opponents_) {
        AICarDriver* driver = o.driver.Get();
        if (!driver) continue;
        // Contacts are added before the check below, so a driver that is disabled or has lost
        // control still counts towards the total; only its targets are no longer followed.
        contacts += driver->carContacts;
        if (!driver->isActiveAndEnabled() || !driver->canControl) continue;
        // A changed waypoint counts as a new choice and clears reached, so each choice can be
        // counted as reached at most once.
        if (driver->waypoint.Get() != o.lastTarget.Get()) {
            o.lastTarget = driver->waypoint;
            o.reached = false;
            ++targets_;
            targetsChanged = true;
        }
        // A waypoint that is the car's own transform is left out, because its distance of 0 would
        // count as reached at once.
        if (o.lastTarget && !o.reached && o.lastTarget.Get() != &driver->transform() &&
            Vector3::Distance(o.lastTarget->position(), driver->transform().position()) <= ReachDistance) {
            o.reached = true;
            ++reached_;
            targetsChanged = true;
        }
    }
    if (targetsChanged)
        Application::Report("arena targets", std::to_string(targets_) + " chosen, " + std::to_string(reached_) + " reached");
    // contacts_ starts at -1, so the first Update writes the line even when the total is 0.
    if (contacts != contacts_) {
        contacts_ = contacts;
        Application::Report("arena car contacts", std::to_string(contacts));
    }
}

void ArenaRunReporter::Reflect(TypeBuilder<ArenaRunReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(ArenaRunReporter)
