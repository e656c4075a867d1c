#pragma once
// ChopperSledge: keeps one visible skid of the helicopter on the ground under its wheel
// collider and holds the helicopter in place with a constant brake. One per skid, on the
// helicopter.
//
// Every frame: a ray from the collider's centre down its -up axis, (suspension distance +
// radius) × the own local scale y long. A hit puts the skid model at the hit point raised
// by the radius (× scale); no hit hangs it at full suspension travel. Then every wheel
// collider on and below the own object gets a brake torque of 100 N·m. The ray ignores the
// helicopter's own layer, so a skid never rests on the helicopter itself.

#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"

#include <vector>

class ChopperSledge : public engine::Component {
    OVERTAKE_COMPONENT(ChopperSledge)
public:
    engine::Ref<engine::WheelCollider> col;     ///< the skid's contact wheel (setting)
    engine::Ref<engine::Transform> sledge;      ///< the visible skid model that is moved (setting)
    std::vector<engine::Ref<engine::WheelCollider>> allColliders;  ///< taken when first enabled (run-time state)

    static constexpr float kBrakeTorque = 100.0f;  ///< N·m on every skid wheel

    void Start() override;
    void Update() override;
};
