#pragma once
// Oil: an oil slick. When a collider on the layer "Vehicle" enters its trigger volume, the
// player's car (the object tagged "Player", whichever vehicle collider came in) is yanked about
// its vertical axis and every wheel loses most of its sideways grip for 2 s of game time while
// laying oil marks (WheelMarks::oilMarks). Forward grip is never touched. Anything else — a
// traffic car on "TrafficCar" — is ignored.
//
// Overlapping skids (a second slick, or a second collider of the same car, while a skid is
// running): the grip every wheel had before the first skid is kept aside once, shared by every
// slick of the scene; a later skid lowers nothing further and keeps the grip low until the
// last running skid has ended, which puts back that first grip and clears the oil marks. So a
// wheel always comes out of a chain of skids with the grip it had before the chain. The start
// of a chain is told to the scene's HighwayListeners.

#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class SkidMarks;
}

class Oil : public engine::Component {
    OVERTAKE_COMPONENT(Oil)
public:
    static constexpr float SkidSeconds = 2.0f;         ///< game seconds of low grip
    static constexpr float SpinAcceleration = 100000.0f;  ///< rad/s² about the car's up axis for one physics step (capped)

    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;  ///< the player car's wheels, found at each skid
    float targetSlip = 0.25f;  ///< sideways friction stiffness of every wheel during a skid (setting)
    /// Each wheel's sideways stiffness from before the skid (before the first of overlapping skids).
    std::vector<float> defaultSlips;
    std::vector<engine::WheelFrictionCurve> frictionCurves;  ///< each wheel's sideways curve as found
    engine::Ref<engine::SkidMarks> skidmarks;  ///< not used

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence Slip();
};
