#pragma once
// HighwayRunReporter: writes what only a highway run has to the headless run's summary
// (Application::Report; the last value of a key wins, so the summary shows the end). The run's
// coins, energy, near misses and distance are RunReporter's, which highway scenes carry too.
//   "highway pickups"     pickups collected, by kind (a pickup counts when it goes inactive)
//   "highway oil skids"   skids started by oil slicks (the player's wheels got their oil marks)
//   "highway end"         "running" while the run goes on, else how and when it ended: energy
//                         empty, or a crash with a traffic car (named), in game seconds
//   "highway results"     when the results screen came up
//   "highway traffic"     the size of the traffic pool
// It finds the car by the tag "Player" and does nothing while there is none. Lines are
// written when their value changes.

#include "engine/scene/Component.h"

#include <array>
#include <vector>

class PlayerHandler;
class WheelMarks;

class HighwayRunReporter : public engine::Component {
    OVERTAKE_COMPONENT(HighwayRunReporter)
public:
    void Start() override;
    void Update() override;

private:
    void FindPickups();
    void CountPickups();
    void ReportEnd();

    // Run-time state.
    struct Pickup {
        engine::Ref<engine::SceneObject> object;
        int kind = 0;  ///< index into the kinds of the .cpp
        bool wasActive = true;
    };
    engine::Ref<engine::SceneObject> car_;
    engine::Ref<PlayerHandler> run_;
    std::vector<engine::Ref<WheelMarks>> wheelMarks_;
    std::vector<Pickup> pickups_;
    std::array<int, 5> collected_{};
    int skids_ = 0;
    bool oilOn_ = false;
    bool ended_ = false;
    bool resultsShown_ = false;
    bool pickupsReported_ = false;
};
