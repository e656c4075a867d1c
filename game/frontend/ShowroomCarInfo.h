#pragma once
// ShowroomCarInfo: names the car on show and rates it from its own settings, each on a scale of
// 1 to 10 over the range of the game's cars: top speed (the controller's maxSpeed, speed value),
// acceleration (engine torque per tonne of the rigid body) and handling (the steering angle kept
// at speed, highSpeedSteerAngle). The helicopter says so instead. Refreshed when the car changes.

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <string>

class ShowroomCarInfo : public engine::Component {
    OVERTAKE_COMPONENT(ShowroomCarInfo)
public:
    engine::Ref<engine::Text> carName;  ///< (setting)
    engine::Ref<engine::Text> stats;    ///< three lines (setting)

    /// The player-facing name of a vehicle index ("HATCHBACK"; "CAR 12" past the list).
    static std::string NameOf(int carIndex);

    void Update() override;

private:
    const engine::SceneObject* shown_ = nullptr;  ///< the car the texts describe (compared, never read)
};
