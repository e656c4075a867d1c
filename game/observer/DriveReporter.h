#pragma once
// DriveReporter: reports the player's car to the headless run's summary every frame (the last
// report of a key wins, so the summary shows the end of the run):
//   "vehicle"              the car's name (its template's, "Car2")
//   "speed value"          the vehicle controller's speed value (|velocity| × 3, "Km/h")
//   "position"             the car's world position, metres
//   "top speed value"      the highest speed value seen
//   "top reverse speed value"  the highest speed value seen while rolling backwards
// It finds the car by the tag "Player" and does nothing while there is none.

#include "engine/scene/Component.h"

class DriveReporter : public engine::Component {
    OVERTAKE_COMPONENT(DriveReporter)
public:
    void Update() override;

private:
    // Run-time state.
    engine::Ref<engine::SceneObject> car_;
    float topSpeed_ = 0.0f;
    float topReverseSpeed_ = 0.0f;
};
