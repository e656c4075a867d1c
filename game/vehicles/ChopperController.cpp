/*
 * Runs a helicopter by joining its base-class parts into one physics step and one dashboard draw.
 * Awake prepares the body and, outside the showroom, starts two sequences that wait side by side
 * for engineBootTime: one ends by marking the engine as running, the other by starting the sound
 * loops. Each FixedUpdate reads the input first and then hands it to forces and sounds before the
 * rotors turn. canControl reaches every part after the input, while engineRunning matters to
 * forces and sounds. OnGUI copies the current values for drawing and changes no flight state.
 */
#include "game/vehicles/ChopperController.h"


#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Sequence.h"
#include "game/setup/MessageNames.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/TouchPedal.h"  // the pedal fields' codec needs the type

using namespace engine;

// Settings of the base parts are registered here beside the component's own, so scene data sees
// one flat component. rigid is left out because Awake takes it from the object itself.
void ChopperController::Reflect(TypeBuilder<ChopperController>& t) {
    t.Field("demoGUI", &ChopperController::demoGUI)
        .Field("dashBoard", &ChopperController::dashBoard)
        .Field("canControl", &ChopperController::canControl)
        .Field("mobileController", &ChopperController::mobileController)
        .Field("useAccelerometerForSteer", &ChopperController::useAccelerometerForSteer)
        .Field("steeringWheelControl", &ChopperController::steeringWheelControl)
        .Field("gyroTiltMultiplier", &ChopperController::gyroTiltMultiplier)
        .Field("gasPedal", &ChopperController::gasPedal)
        .Field("brakePedal", &ChopperController::brakePedal)
        .Field("leftArrow", &ChopperController::leftArrow)
        .Field("rightArrow", &ChopperController::rightArrow)
        .Field("inputEnabled", &ChopperController::inputEnabled)
        .Field("COM", &ChopperController::COM)
        .Field("WaterLevel", &ChopperController::WaterLevel)
        .Field("EngineTorque", &ChopperController::EngineTorque)
        .Field("idleEngineTorque", &ChopperController::idleEngineTorque)
        .Field("YawTorque", &ChopperController::YawTorque)
        .Field("RollTorque", &ChopperController::RollTorque)
        .Field("PitchTorque", &ChopperController::PitchTorque)
        .Field("LinearTorque", &ChopperController::LinearTorque)
        .Field("MaxRaisingSpeed", &ChopperController::MaxRaisingSpeed)
        .Field("MaxYawSpeed", &ChopperController::MaxYawSpeed)
        .Field("deaccelerationYawSpeed", &ChopperController::deaccelerationYawSpeed)
        .Field("MainPropellerSpinning", &ChopperController::MainPropellerSpinning)
        .Field("TailPropellerSpinning", &ChopperController::TailPropellerSpinning)
        .Field("MainPropeller", &ChopperController::MainPropeller)
        .Field("TailPropeller", &ChopperController::TailPropeller)
        .Field("PropellerRPM", &ChopperController::PropellerRPM)
        .Field("engineBootTime", &ChopperController::engineBootTime)
        .Field("EngineStartSound", &ChopperController::EngineStartSound)
        .Field("EngineIdleSound", &ChopperController::EngineIdleSound)
        .Field("EngineHardSound", &ChopperController::EngineHardSound)
        .Field("EngineHardGSound", &ChopperController::EngineHardGSound)
        .Field("EngineCrashSound", &ChopperController::EngineCrashSound)
        .Field("altitudeIndicator", &ChopperController::altitudeIndicator)
        .Field("arrowIndicator", &ChopperController::arrowIndicator)
        .Field("altitudeScale", &ChopperController::altitudeScale);
    // ReloadTiltOptions runs the same LoadTiltOptions that Awake calls, so tilt options can be
    // read again after creation.
    t.Message("EnableController", &ChopperController::EnableController)
        .Message("DisableController", &ChopperController::DisableController)
        .Message("ReloadTiltOptions", &ChopperController::LoadTiltOptions);
    t.Sequence("StartEngine", &ChopperController::StartEngine).Sequence("Init", &ChopperController::Init);
}

OVERTAKE_REGISTER_COMPONENT(ChopperController)

// [SECTION] start-up

void ChopperController::Awake() {
    if (mobileController) FindPedals();
    rigid = GetComponent<RigidBody>();
    if (RigidBody* body = rigid.Get()) {
        // The marker's local position does not include this object's scale, so it is multiplied in
        // axis by axis: y = -0.5 under a scale of 2 gives -1. Without a marker the body keeps the
        // centre of mass it has.
        if (COM) body->centerOfMass = Vector3::Scale(COM->localPosition(), transform().localScale());
        body->maxAngularVelocity = 5.0f;
        body->solverIterations = 12;
    } else {
        Log::Error("ChopperController on ", sceneObject().Path(), ": no RigidBody on the object; it cannot fly");
    }
    // Half the screen width less 200, so 1280 pixels give 440. DrawDashboard sets it again in GUI
    // units at each draw.
    guiWidth = static_cast<float>(Screen::width()) * 0.5f - 200.0f;
    LoadTiltOptions();
    // In the main menu's showroom the helicopter is a model on show: no engine, no dashboard.
    showroomModel_ = SceneManager::GetActiveScene().name == "MainMenu";
    // The flag is settled once, here; Start and OnGUI read it later and do not look at the scene
    // again.
    if (!showroomModel_) StartSequence(MessageName::StartEngine);
}

void ChopperController::Start() {
    // A helicopter placed before its scene's pedal panel existed finds the pedals now.
    if (mobileController && !gasPedal && !brakePedal) FindPedals();
    // The helicopter flies on gas, brake, left and right (and tilt): no handbrake, no boost.
    if (!showroomModel_) MobileButtonPanel::ShowPedalsFor(sceneObject(), {true, false, false});
}

Sequence ChopperController::StartEngine() {
    // Init's wait starts first, so the loops exist before the engine counts as running.
    StartSequence(MessageName::Init);
    co_await WaitForSeconds(engineBootTime);
    // FixedUpdate lets the forces act only with this flag and canControl both set. With a boot
    // time of 2 seconds, gas pressed in the first 2 seconds gives no lift.
    engineRunning = true;
}

Sequence ChopperController::Init() {
    PlayStartSound(*this);
    co_await WaitForSeconds(engineBootTime);
    // canControl is read after the wait, so control given or taken during the boot counts here.
    StartLoops(*this, canControl);
}

// [SECTION] physics step

void ChopperController::FixedUpdate() {
    // Without a body the whole step is skipped, sounds and rotors included, not just the forces.
    if (!rigid) return;
    const float dt = Time::deltaTime();
    // The record is a base of this object, so what ReadInput writes is also the motorInput passed
    // to the sounds below and shown by OnGUI. Reading it first keeps the forces from working on
    // the previous step's input.
    ChopperInput& input = *this;
    ReadInput(input);
    ApplyForces(*rigid, transform(), input, engineRunning && canControl, dt);
    UpdateSounds(canControl, engineRunning, motorInput, pitchAngle, PropellerRPM, dt);
    SpinRotor(canControl, dt);
    SpinRotors(PropellerRPM, canControl);
}

void ChopperController::OnCollisionEnter(const Collision& collision) {
    // The length of the relative velocity is passed on, so the direction of the hit does not
    // matter: 3 m/s along one axis and 4 along another count as 5.
    PlayCrashSound(*this, collision.relativeVelocity.Magnitude());
}

// [SECTION] dashboard

void ChopperController::OnGUI() {
    if (showroomModel_) return;
    Readings r;
    r.altitude = altitude;
    r.airSpeed = airSpeed;
    r.gyro = gyro;
    r.pitchAngle = pitchAngle;
    // Yaw and roll are worked out from setting and current value, not read back from the applied
    // forces: a RollTorque of 10 at rollInput 0.5 shows 5.
    r.yawTorque = YawTorque * yawSpeed;
    r.rollTorque = RollTorque * rollInput;
    r.throttle = motorInput;
    // Taken straight from the body; without one, 0 lets the climb arrow settle at the middle of
    // its scale.
    r.verticalVelocity = rigid ? rigid->velocity().y : 0.0f;
    DrawDashboard(r);
}
