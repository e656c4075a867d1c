#pragma once
// ChopperController: the helicopter component. It owns the body set-up, control, the boot
// sequences and the order of a step; each concern is a part of its own, and the parts are
// bases so that their settings and read-outs keep the names the templates, the tests and the
// other components use (`chopper->EngineTorque`, `chopper->motorInput`, `chopper->lastForces`):
//   ChopperInputReader (pedals, tilt, axes) → ChopperInput (the record of the step)
//   ChopperFlightModel (lift, yaw, roll, pitch forces; altitude and angles)
//   ChopperEngine (booted, rotor turn) · ChopperSounds · ChopperRotors (spin, blur swap)
//   ChopperDashboard (gauges and diagnostic panel, drawn from OnGUI)
//
//  - Creation: the body's centre of mass from `COM`, angular speed cap 5 rad/s, 12 solver
//    passes; the timed sequence "StartEngine" boots the engine for `engineBootTime` seconds
//    (start sound first, the engine loops once the boot time is over).
//  - Every physics step, in this order: inputs, engine (lift, yaw, roll, pitch), sounds,
//    visuals (rotor spin and the swap to the blurred rotors at PropellerRPM 800).
//  - "EnableController" / "DisableController" give and take control: without it there is no
//    lift and no torque, the sounds fade and the rotors run down while the body falls.
//    The car-only messages (tilt steering, low battery, night mode) have no receiver here.
//  - In the main menu (the showroom) the helicopter is a model: its engine does not boot and
//    it draws no dashboard.

#include "engine/scene/Component.h"
#include "game/vehicles/ChopperDashboard.h"
#include "game/vehicles/ChopperEngine.h"
#include "game/vehicles/ChopperFlightModel.h"
#include "game/vehicles/ChopperInput.h"
#include "game/vehicles/ChopperInputReader.h"
#include "game/vehicles/ChopperRotors.h"
#include "game/vehicles/ChopperSounds.h"

namespace engine {
class RigidBody;
}  // namespace engine

class ChopperController : public engine::Component,
                          public ChopperInputReader,
                          public ChopperInput,
                          public ChopperFlightModel,
                          public ChopperEngine,
                          public ChopperSounds,
                          public ChopperRotors,
                          public ChopperDashboard {
    OVERTAKE_COMPONENT(ChopperController)
public:
    // [SECTION] settings
    engine::Ref<engine::RigidBody> rigid;  ///< the helicopter's body (own, taken on creation)
    bool canControl = true;         ///< flight and engine sound active
    engine::Ref<engine::Transform> COM;         ///< centre-of-mass marker

    // [SECTION] operations
    void EnableController() { canControl = true; }
    void DisableController() { canControl = false; }
    engine::Sequence StartEngine();
    engine::Sequence Init();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool showroomModel_ = false;      ///< made in the main menu: shown in the showroom, never flown
};
