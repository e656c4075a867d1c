#pragma once
// HighwayRunReporter: writes what only a highway run has to the headless run's summary
// (Application::Report; the last value of a key wins, so the summary shows the end). The run's
// coins, energy, near misses and distance are RunReporter's, which highway scenes carry too.
//   "highway pickups"     pickups collected, by kind
//   "highway oil skids"   skids of the player's car started by oil slicks
//   "highway end"         "running" while the run goes on, else how and when it ended: energy
//                         empty, or a crash with a traffic car (named), in game seconds
//   "highway results"     when the results screen came up
//   "highway traffic"     the size of the traffic pool
// It is told what happens by the run (RunListener) and the highway (HighwayListener); it
// reads nothing but the pool's size and the clock.

#include "engine/scene/Component.h"
#include "game/run/RunListener.h"
#include "game/world/HighwayListener.h"

#include <array>

class HighwayRunReporter : public engine::Component, public RunListener, public HighwayListener {
    OVERTAKE_COMPONENT(HighwayRunReporter)
public:
    void Start() override;

    void OnPickupCollected(PickupKind kind) override;
    void OnRunEnded(const RunEnd& end) override;
    void OnResultsShown() override;
    void OnOilSkid() override;

private:
    void ReportPickups();

    // Run-time state.
    std::array<int, AllPickupKinds.size()> collected_{};
    int skids_ = 0;
};
