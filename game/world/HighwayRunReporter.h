#pragma once
// HighwayRunReporter: writes the state of a highway run to the headless run's summary
// (Application::Report; the last value of a key wins, so the summary shows the end):
//   "highway distance"    the player's DistanceTravel, as the HUD shows it (" KM") and in metres
//   "highway coins"       the run's coins (PlayerHandler::totalCoins)
//   "highway near misses" PlayerHandler::nearMisses
//   "highway pickups"     pickups collected, by kind (a pickup counts when it goes inactive)
//   "highway oil skids"   skids started by oil slicks (the player's wheels got their oil marks)
//   "highway energy"      energy left
//   "highway end"         "running" while the run goes on, else how and when it ended: energy
//                         empty, or a crash with a traffic car (named), in game seconds
//   "highway results"     when the results screen came up
//   "highway traffic"     the size of the traffic pool
// It finds the car by the tag "Player" and does nothing while there is none. Lines are
// written when their value changes (the distance once per metre).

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
    long long lastMetre_ = -1;
    int lastCoins_ = -1;
    int lastNearMisses_ = -1;
    int lastEnergy_ = -1;
    bool ended_ = false;
    bool resultsShown_ = false;
    bool pickupsReported_ = false;
};
