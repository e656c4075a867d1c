/*
 * Watches a highway run from outside and turns state changes into summary lines. Start records the
 * pickups once. Update waits for the player's car, then compares each tick with the one before to
 * spot collected pickups, new skids, the end of the run and the results screen. Flags such as
 * ended_ and resultsShown_ keep the one-time lines from being written twice.
 */
#include "game/world/HighwayRunReporter.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/WheelMarks.h"
#include "game/world/TrafficCarDriver.h"
#include "game/world/TrafficPooling.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

/// Pickup tags, in the order the summary lists them.
constexpr const char* kPickupTags[] = {"Battery", "TwentyFiveCoins", "FiftyCoins", "HundredCoins", "FiveHundredCoins"};
// Tags, labels and collected_ share one index, so a new kind needs an entry in each, in the same
// position, and a larger count in FindPickups.
constexpr const char* kPickupLabels[] = {"batteries", "25", "50", "100", "500"};

// A format with a single placeholder ignores b; text beyond 95 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

}  // namespace

void HighwayRunReporter::Start() {
    if (TrafficPooling* pool = TrafficPooling::Instance())
        Application::Report("highway traffic", std::to_string(pool->pooledObjects.size()) + " cars");
    Application::Report("highway end", "running");
    FindPickups();
}

void HighwayRunReporter::FindPickups() {
    // Every pickup of the scene, collected or not (the coin pool's and the collectable fields').
    for (const auto& o : sceneObject().world()->objects()) {
        if (!o->IsAlive()) continue;
        // The starting state is stored too, so a pickup that begins inactive is not counted as
        // collected.
        for (int kind = 0; kind < 5; ++kind)
            if (o->CompareTag(kPickupTags[kind])) pickups_.push_back({Ref<SceneObject>(o.get()), kind, o->activeSelf()});
    }
}

void HighwayRunReporter::CountPickups() {
    bool changed = false;
    for (Pickup& p : pickups_) {
        const bool active = p.object && p.object->activeSelf();
        // Only the change from active to inactive counts, so a pooled pickup that is activated
        // again can count a second time. An object that no longer exists reads as inactive.
        if (p.wasActive && !active) {
            collected_[static_cast<size_t>(p.kind)] += 1;
            changed = true;
        }
        p.wasActive = active;
    }
    // The first call gets past this test even without a change, so the summary has a line of zeros
    // from the start.
    if (!changed && pickupsReported_) return;
    pickupsReported_ = true;
    int total = 0;
    std::string detail;
    for (size_t kind = 0; kind < collected_.size(); ++kind) {
        total += collected_[kind];
        detail += (kind ? ", " : "") + std::string(kPickupLabels[kind]) + " " + std::to_string(collected_[kind]);
    }
    Application::Report("highway pickups", std::to_string(total) + " (" + detail + ")");
}

void HighwayRunReporter::Update() {
    if (!car_) {
        car_ = sceneObject().world()->FindWithTag("Player");
        if (!car_) return;
        run_ = car_->GetComponent<PlayerHandler>();
        for (WheelMarks* marks : car_->GetComponentsInChildren<WheelMarks>()) wheelMarks_.emplace_back(marks);
    }
    PlayerHandler* run = run_.Get();
    if (!run) return;

    CountPickups();

    bool oil = false;
    for (const Ref<WheelMarks>& marks : wheelMarks_)
        if (marks && marks->oilMarks) oil = true;
    // Only the step from no oil to oil counts: oil on three ticks running is one skid, and several
    // wheels marking together are also one.
    if (oil && !oilOn_) Application::Report("highway oil skids", std::to_string(++skids_));
    oilOn_ = oil;

    if (run->gameover && !ended_) ReportEnd();
    // Tested after ReportEnd, so the end and the results screen can both be reported in the same
    // tick.
    if (ended_ && !resultsShown_) {
        MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
        if (hud && hud->gameoverCanvas && hud->gameoverCanvas->activeInHierarchy()) {
            resultsShown_ = true;
            Application::Report("highway results", Format("shown at %.2f s", Time::timeAsDouble()));
        }
    }
}

void HighwayRunReporter::ReportEnd() {
    ended_ = true;
    PlayerHandler& run = *run_;
    const double t = Time::timeAsDouble();
    // Empty energy is tested first, so it is the reported cause even if a traffic car has crashed
    // as well.
    if (run.totalEnergy <= 0.0f) {
        Application::Report("highway end", Format("energy empty at %.2f s", t));
        return;
    }
    // The traffic car the player hit is the crashed one nearest to it.
    const Vector3 p = car_->transform().position();
    const TrafficCarDriver* hit = nullptr;
    for (TrafficCarDriver* driver : sceneObject().world()->FindObjectsOfType<TrafficCarDriver>())
        if (driver->crashed &&
            (!hit || Vector3::Distance(driver->transform().position(), p) < Vector3::Distance(hit->transform().position(), p)))
            hit = driver;
    if (hit)
        Application::Report("highway end", "crashed into traffic car \"" + hit->name() + "\"" + Format(" at %.2f s", t));
    else
        Application::Report("highway end", Format("ended at %.2f s (energy %.0f)", t, run.totalEnergy));
}

void HighwayRunReporter::Reflect(TypeBuilder<HighwayRunReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(HighwayRunReporter)
