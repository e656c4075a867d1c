/*
 * Turns callbacks from the run and the highway into summary lines. Start writes the opening
 * values, and later events overwrite them under the same keys. The pickup and skid counts are kept
 * here and rewritten in full on each event, so no line depends on an earlier one.
 */
#include "game/observer/HighwayRunReporter.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/world/TrafficPooling.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

/// How the summary names each pickup kind, in the order of the kinds.
constexpr const char* kPickupLabels[] = {"batteries", "25", "50", "100", "500"};

// b may be passed to a format with a single placeholder, since printf ignores surplus arguments.
// Results longer than 95 characters are cut to fit the buffer.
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
    // Writes the line with zero counts, so it exists even for a run that collects nothing.
    ReportPickups();
}

void HighwayRunReporter::OnPickupCollected(PickupKind kind) {
    // The kind's numeric value is the index here and into kPickupLabels, so the enum and the
    // labels must keep the same order.
    collected_[static_cast<size_t>(kind)] += 1;
    ReportPickups();
}

void HighwayRunReporter::ReportPickups() {
    int total = 0;
    std::string detail;
    // The total counts pieces, not coin value: two batteries and one "50" give "3 (batteries 2, 25
    // 0, 50 1, 100 0, 500 0)".
    for (size_t kind = 0; kind < collected_.size(); ++kind) {
        total += collected_[kind];
        detail += (kind ? ", " : "") + std::string(kPickupLabels[kind]) + " " + std::to_string(collected_[kind]);
    }
    Application::Report("highway pickups", std::to_string(total) + " (" + detail + ")");
}

// Counts before reporting, so the first skid reads 1; until then the key has no line.
void HighwayRunReporter::OnOilSkid() { Application::Report("highway oil skids", std::to_string(++skids_)); }

void HighwayRunReporter::OnRunEnded(const RunEnd& end) {
    const double t = Time::timeAsDouble();
    switch (end.cause) {
        case EndCause::energyEmpty:
            Application::Report("highway end", Format("energy empty at %.2f s", t));
            break;
        case EndCause::crash:
            Application::Report("highway end", "crashed into traffic car \"" + end.hitCar + "\"" + Format(" at %.2f s", t));
            break;
        case EndCause::deadZone:
            Application::Report("highway end", Format("left the road at %.2f s", t));
            break;
        case EndCause::win:
        case EndCause::other:
            Application::Report("highway end", Format("ended at %.2f s", t));
            break;
    }
}

void HighwayRunReporter::OnResultsShown() {
    Application::Report("highway results", Format("shown at %.2f s", Time::timeAsDouble()));
}

void HighwayRunReporter::Reflect(TypeBuilder<HighwayRunReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(HighwayRunReporter)
