#pragma once
// FreeRoamReporter: the free-roam town's lines for a headless run.
//  - "free roam plays": the saved play counter "FreeRoamPlays" (the spawner counts each spawn).
//  - "laps": the player's laps round the reporter's own object (the centre of the ring road).
//    It follows the angle the player sweeps about the centre in the ground plane; each
//    quarter turn writes a log line (time, quarter, position) and each full turn in the same
//    direction adds a lap. Nothing while there is no object tagged "Player".

#include "engine/scene/Component.h"

class FreeRoamReporter : public engine::Component {
    OVERTAKE_COMPONENT(FreeRoamReporter)
public:
    int laps = 0;  ///< whole turns swept (run-time state)

    void LateUpdate() override;

private:
    // Run-time state.
    engine::Ref<engine::SceneObject> player_;
    bool started_ = false;
    float lastAngle_ = 0.0f;  ///< degrees about the centre at the last frame
    float swept_ = 0.0f;      ///< degrees swept since the start (signed)
    int quarters_ = 0;        ///< whole quarter turns reported
};
