#pragma once
// DriveReporter: reports the player's car to the headless run's summary every frame (the last
// report of a key wins, so the summary shows the end of the run):
//   "vehicle"              the car's name (its template's, "Car2")
//   "speed value"          the vehicle controller's speed value (|velocity| × 3, "Km/h")
//   "position"             the car's world position, metres
//   "top speed value"      the highest speed value seen
//   "top reverse speed value"  the highest speed value seen while rolling backwards
// It finds the car by the tag "Player" and does nothing while there is none. A frame only
// formats the figures and hands over the lines whose text changed (a headless run reads the
// summary at any frame, so every line is current after each Update).

#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace engine {
class RigidBody;
}
class VehicleController;

class DriveReporter : public engine::Component {
    OVERTAKE_COMPONENT(DriveReporter)
public:
    void Update() override;

private:
    enum Line { Vehicle, Speed, Position, TopSpeed, TopReverse, LineCount };
    /// Reports `text` under the line's key unless it was the last text reported there.
    void Put(Line line, const char* text, size_t length);
    void FindCar();

    // Run-time state.
    engine::Ref<engine::SceneObject> car_;
    engine::Ref<engine::RigidBody> body_;            ///< the car's, when it has one
    engine::Ref<VehicleController> controller_;      ///< the car's, when it has one
    float topSpeed_ = 0.0f;
    float topReverseSpeed_ = 0.0f;
    std::array<std::string, LineCount> reported_;    ///< the text last reported per line
    std::array<bool, LineCount> hasReported_{};
};
