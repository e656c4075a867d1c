// VehicleController (see the header for the contract and the order of the work).
//
// [SECTION] reflection
// [SECTION] start
// [SECTION] frame tick: input, lights, upright reset, gears, wheel models
// [SECTION] physics step: brakes, differential, anti-roll, drivetrain, drive, highway steering
// [SECTION] messages: crash, horn, sounds

#include "game/setup/VehicleController.h"

#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/setup/AntiRollBar.h"
#include "game/setup/GameRules.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/TouchPedal.h"
#include "game/setup/VehicleSounds.h"

OVERTAKE_ENUM_NAMES(VehicleController::WheelDrive, {{"FWD", 0}, {"RWD", 1}, {"AWD", 2}})

using namespace engine;

namespace {

constexpr float kGearChangeSeconds = 0.35f;  // scaled game time a gear change takes
constexpr float kSoundMinDistance = 5.0f;    // metres of full volume around the car
constexpr float kLowBatteryTorque = 50.0f;   // N·m per driven wheel with an empty battery
constexpr float kWheelRpmLimit = 3000.0f;    // no drive while a reference wheel spins faster
constexpr float kMaxReverseSpeed = 30.0f;    // speed value
constexpr float kResetSpeed = 5.0f;          // speed value below which an overturned car is reset
constexpr float kResetSeconds = 3.0f;
constexpr float kResetLift = 3.0f;           // metres
constexpr float kCrashSpeed = 5.0f;          // m/s of relative speed that sounds a crash
constexpr float kWheelPush = 100.0f;         // m/s² sideways on a broken-off wheel
constexpr float kBrokenWheelMass = 20.0f;    // kg
constexpr float kHighwayEdgePush = 10.0f;    // m/s² along the car's right while steering off an edge
constexpr float kHighwayOuterBound = 10.0f;  // metres of world x beyond which the right edge is left alone

// Expects an angle in the 0..360 form: 90 and 270 are overturned, while 350 is a lean of only ten
// degrees and counts as upright. Exactly 60 and 300 are still upright. A negative angle would
// always pass as upright.
bool Overturned(float angle) { return angle > 60.0f && angle < 300.0f; }

// Gives null for an empty list, and also when the picked entry refers to nothing. The index is
// valid only as long as the integer Range leaves out its upper bound.
template <typename T>
T* RandomOf(const std::vector<Ref<T>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))].Get();
}

}  // namespace

// [SECTION] reflection

void VehicleController::Reflect(TypeBuilder<VehicleController>& t) {
    t.Field("canControl", &VehicleController::canControl)
        .Field("highwayMode", &VehicleController::highwayMode)
        .Field("steerAngle", &VehicleController::steerAngle)
        .Field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .Field("highSpeedSteerSpeed", &VehicleController::highSpeedSteerSpeed)
        .Field("engineTorque", &VehicleController::engineTorque)
        .Field("brakeTorque", &VehicleController::brakeTorque)
        .Field("maxSpeed", &VehicleController::maxSpeed)
        .Field("minHighwaySpeed", &VehicleController::minHighwaySpeed)
        .Field("sideLimit", &VehicleController::sideLimit)
        .Field("tiltSteering", &VehicleController::tiltSteering)
        .Field("tiltMultiplier", &VehicleController::tiltMultiplier)
        .Field("wheelDrive", &VehicleController::wheelDrive)
        .Field("gears", &VehicleController::gears)
        .Field("totalGears", &VehicleController::totalGears)
        .Field("automaticGear", &VehicleController::automaticGear)
        .Field("automaticReverse", &VehicleController::automaticReverse)
        .Field("useDifferential", &VehicleController::useDifferential)
        .Field("minEngineRPM", &VehicleController::minEngineRPM)
        .Field("maxEngineRPM", &VehicleController::maxEngineRPM)
        .Field("gearShiftingRate", &VehicleController::gearShiftingRate)
        .Field("antiRollStiffness", &VehicleController::antiRollStiffness)
        .Field("FrontLeftWheelCollider", &VehicleController::FrontLeftWheelCollider)
        .Field("FrontRightWheelCollider", &VehicleController::FrontRightWheelCollider)
        .Field("RearLeftWheelCollider", &VehicleController::RearLeftWheelCollider)
        .Field("RearRightWheelCollider", &VehicleController::RearRightWheelCollider)
        .Field("ExtraRearWheelsCollider", &VehicleController::ExtraRearWheelsCollider)
        .Field("FrontLeftWheelTransform", &VehicleController::FrontLeftWheelTransform)
        .Field("FrontRightWheelTransform", &VehicleController::FrontRightWheelTransform)
        .Field("RearLeftWheelTransform", &VehicleController::RearLeftWheelTransform)
        .Field("RearRightWheelTransform", &VehicleController::RearRightWheelTransform)
        .Field("ExtraRearWheelsTransform", &VehicleController::ExtraRearWheelsTransform)
        .Field("engineClip", &VehicleController::engineClip)
        .Field("skidClip", &VehicleController::skidClip)
        .Field("hornClip", &VehicleController::hornClip)
        .Field("engineStartClip", &VehicleController::engineStartClip)
        .Field("crashClips", &VehicleController::crashClips)
        .Field("gearShiftingClips", &VehicleController::gearShiftingClips)
        .Field("headLights", &VehicleController::headLights)
        .Field("brakeLights", &VehicleController::brakeLights)
        .Field("reverseLights", &VehicleController::reverseLights)
        .Field("useTouchInput", &VehicleController::useTouchInput)
        .Field("autoFindButtons", &VehicleController::autoFindButtons)
        .Field("gasPedal", &VehicleController::gasPedal)
        .Field("brakePedal", &VehicleController::brakePedal)
        .Field("leftPedal", &VehicleController::leftPedal)
        .Field("rightPedal", &VehicleController::rightPedal)
        .Field("handbrakePedal", &VehicleController::handbrakePedal)
        .Field("boostPedal", &VehicleController::boostPedal);
    t.Message("EnableController", &VehicleController::EnableController)
        .Message("DisableController", &VehicleController::DisableController)
        .Message("EnableLowBattery", &VehicleController::EnableLowBattery)
        .Message("DisableLowBattery", &VehicleController::DisableLowBattery)
        .Message("EnableNightMode", &VehicleController::EnableNightMode)
        .Message("Crashed", &VehicleController::Crashed)
        .Message("Horn", &VehicleController::Horn)
        .Message("EnableAccelerometer", &VehicleController::EnableAccelerometer)
        .Message("DisableAccelerometer", &VehicleController::DisableAccelerometer)
        .Message("StartEngineSound", &VehicleController::StartEngineSound);
    // ShiftGears and OnDisable start and stop the sequence by this name, so the strings must
    // change together.
    t.Sequence("ChangingGear", &VehicleController::ChangingGear);
}

OVERTAKE_REGISTER_COMPONENT(VehicleController)

// [SECTION] start

void VehicleController::Start() {
    // This sets the step of the whole game, not of this car alone: 50 physics steps per second of
    // game time.
    Time::SetFixedDeltaTime(0.02f);
    rigid_ = GetComponent<RigidBody>();
    if (rigid_) rigid_->maxAngularVelocity = 5.0f;
    // Both settings are overwritten in every driven physics step, steerAngle by FixedUpdate and
    // engineTorque by Drive. The saved copies are the fixed base they are worked out from; without
    // them each step would build on the last result.
    defaultSteerAngle = steerAngle;
    defaultEngineTorque = engineTorque;
    // A list that is too short is replaced as a whole, not filled up. A longer one is kept, and
    // ShiftGears then uses only its first totalGears entries.
    if (static_cast<int>(gears.size()) < totalGears) gears = VehicleDrivetrain::DefaultGears(totalGears, maxSpeed);
    currentGear = Mathf::Clamp(currentGear, 0, Mathf::Max(0, totalGears - 1));

    if (useTouchInput && autoFindButtons) {
        // A panel in the scene replaces all six pedal references, including those set on the car.
        // Without a panel the car keeps its own.
        if (MobileButtonPanel* panel = MobileButtonPanel::Instance()) {
            gasPedal = MobileButtonPanel::PedalOf(panel->gasButton);
            brakePedal = MobileButtonPanel::PedalOf(panel->brakeButton);
            leftPedal = MobileButtonPanel::PedalOf(panel->leftButton);
            rightPedal = MobileButtonPanel::PedalOf(panel->rightButton);
            handbrakePedal = MobileButtonPanel::PedalOf(panel->handbrakeButton);
            boostPedal = MobileButtonPanel::PedalOf(panel->boostButton);
        }
        // Applies with or without a panel and overrides the car's own tiltSteering setting; any
        // value but 0 means tilt.
        tiltSteering = SettingsStore::Main().GetInt("ControllerType") != 0;
    }
    tiltOptions_ = TiltInput::Load();

    // The engine and skid loops start silent and keep playing; EngineSound and SkidSound then only
    // move their volume, and the engine's pitch. The horn has full volume from the start but plays
    // only when Horn is called.
    engineSound_ = CreateSource("Engine Sound AudioSource", engineClip.Get(), 0.0f, true);
    skidSound_ = CreateSource("Skid Sound AudioSource", skidClip.Get(), 0.0f, true);
    hornSound_ = CreateSource("hornSound", hornClip.Get(), 1.0f, false);
    if (engineSound_ && engineSound_->clip) engineSound_->Play();
    if (skidSound_ && skidSound_->clip) skidSound_->Play();
    started_ = true;
}

void VehicleController::OnDisable() {
    // A gear change cut short by deactivation must not leave the gas blocked.
    StopSequence("ChangingGear");
    // currentGear is still the old gear here, because ChangingGear writes it only after its wait.
    changingGear = false;
}

// [SECTION] frame tick: input, lights, upright reset, gears, wheel models

void VehicleController::Update() {
    // ReadInput has to come first: the lights use the motor value of the same frame. Without
    // control driverInput is not refreshed here, but the wheel models still follow their
    // colliders.
    if (canControl) {
        ReadInput();
        ApplyLights();
        ResetIfOverturned();
        ShiftGears();
    }
    AlignWheelModels();
}

void VehicleController::ReadInput() {
    float gas = 0.0f, brake = 0.0f, left = 0.0f, right = 0.0f;
    // The gas or brake pedal decides whether touch counts at all; steering, handbrake and boost
    // pedals alone are not read.
    const bool touch = useTouchInput && (gasPedal || brakePedal);
    if (touch) {
        if (gasPedal) gas = gasPedal->input;
        if (brakePedal) brake = brakePedal->input;
        if (leftPedal) left = leftPedal->input;
        if (rightPedal) right = rightPedal->input;
    }
    // The desktop axes work alongside the pedals (keyboards, scripted headless input).
    const float vertical = Input::GetAxis("Vertical");
    const float horizontal = Input::GetAxis("Horizontal");
    gas = Mathf::Clamp01(gas + Mathf::Max(vertical, 0.0f));
    brake = Mathf::Clamp01(brake + Mathf::Max(-vertical, 0.0f));
    // Cleared after the axis was added, so neither pedal nor keyboard can give gas during a gear
    // change. The brake still works.
    if (changingGear) gas = 0.0f;
    // Gas and brake share one signed value: full gas with 0.4 brake gives 0.6, and brake alone
    // gives a negative value, which later means braking or reverse drive depending on `reversing`.
    driverInput.motor = Mathf::Clamp(gas - brake, -1.0f, 1.0f);

    // Tilt replaces the steering pedals and the horizontal axis instead of adding to them. Its
    // result may go beyond -1..1; the steering methods of the physics step clamp the angle.
    if (tiltSteering)
        driverInput.steer = TiltInput::Shape(Input::acceleration().x, tiltOptions_) * tiltMultiplier;  // keyboards tilt through the arrow keys
    else
        driverInput.steer = Mathf::Clamp(right - left + horizontal, -1.0f, 1.0f);

    float boost = 1.0f;
    // The first half of the pedal's travel adds nothing: 0.5 gives 1.0, 0.6 gives 1.2, and from
    // 0.75 on the boost stays at 1.5.
    if (touch && boostPedal) boost = Mathf::Clamp(2.0f * boostPedal->input, 1.0f, 1.5f);
    if (Input::GetButton("Fire2")) boost = 1.5f;
    driverInput.boost = boost;

    driverInput.handbrake = touch && handbrakePedal ? handbrakePedal->input : 0.0f;
    if (Input::GetKey(KeyCode::Space)) driverInput.handbrake = 1.0f;
}

void VehicleController::ApplyLights() {
    const float dt = Time::deltaTime();
    // Half brake already gives full light: a motor of -0.25 yields 0.5, and -0.5 or less yields 1.
    // Gas yields 0.
    const float b = Mathf::Clamp(-2.0f * driverInput.motor, 0.0f, 1.0f);
    // In reverse a negative motor value drives the car instead of braking it, so the brake lights
    // drop to their resting level, which is 0.25 at night and 0 by day.
    for (auto& l : brakeLights)
        if (Light* light = l.Get())
            light->intensity = reversing ? (nightMode ? 0.25f : 0.0f) : (nightMode ? b : 3.0f * b);
    if (nightMode)
        for (auto& l : headLights)
            if (Light* light = l.Get()) light->intensity = 3.0f;
    // In reverse the lights follow the pedal at once; otherwise they fade, losing a tenth of their
    // brightness in a frame of 0.02 s.
    for (auto& l : reverseLights)
        if (Light* light = l.Get()) light->intensity = reversing ? b : Mathf::Lerp(light->intensity, 0.0f, 5.0f * dt);
}

void VehicleController::ResetIfOverturned() {
    // A kinematic body is left alone, and so is a car that still moves: it may yet roll back onto
    // its wheels.
    if (speed >= kResetSpeed || !rigid_ || rigid_->isKinematic) return;
    Transform& t = transform();
    const Vector3 euler = t.eulerAngles();
    // The identity rotation points the car along world +z, which is also the road direction in
    // highway mode. The lift lets it drop onto its wheels instead of turning inside the ground.
    auto reset = [&t] {
        t.SetRotation(Quaternion::Identity());
        t.SetPosition(t.position() + Vector3{0.0f, kResetLift, 0.0f});
    };
    // Roll, then pitch: each one that is past 60° feeds the same timer.
    const float dt = Time::deltaTime();
    // A car past the limit on both axes gains time twice per frame, so it is reset after about 1.5
    // s instead of 3 s.
    if (Overturned(euler.z)) resetTimer_ += dt;
    if (Overturned(euler.x)) resetTimer_ += dt;
    if (resetTimer_ > kResetSeconds) {
        reset();
        resetTimer_ = 0.0f;
    }
    // A highway car turned across the road is put back at once.
    if (highwayMode && Overturned(euler.y)) reset();
}

void VehicleController::ShiftGears() {
    // The smaller of the two counts bounds every index into gears below, whichever of them is too
    // large.
    const int gearCount = Mathf::Min(totalGears, static_cast<int>(gears.size()));
    if (gearCount <= 0 || changingGear) return;
    if (!automaticGear) {
        if (Input::GetKeyDown(KeyCode::E) && currentGear < gearCount - 1)
            StartSequence("ChangingGear", Value(currentGear + 1));
        else if (Input::GetKeyDown(KeyCode::Q) && currentGear > 0)
            StartSequence("ChangingGear", Value(currentGear - 1));
        return;
    }
    WheelCollider* rearLeft = RearLeftWheelCollider.Get();
    const float rearLeftRpm = rearLeft ? rearLeft->rpm() : 0.0f;
    // Upshifts go one gear at a time, once the speed passes the value at which the next gear
    // begins. The rpm test keeps a car whose rear left wheel turns backwards from shifting up; a
    // missing wheel counts as 0 rpm and does not block.
    if (currentGear < gearCount - 1 && speed > gears[static_cast<size_t>(currentGear + 1)].gearSpeed &&
        rearLeftRpm >= 0.0f) {
        StartSequence("ChangingGear", Value(currentGear + 1));
        return;
    }
    // With a minEngineRPM of 1000, a downshift is considered below 2000 rpm. DownshiftTarget picks
    // the gear from the speed, and a negative answer means to stay in the current one.
    if (currentGear > 0 && engineRPM < minEngineRPM + 1000.0f) {
        int target = VehicleDrivetrain::DownshiftTarget(gears, currentGear, speed);
        if (target >= 0) StartSequence("ChangingGear", Value(target));
    }
}

// While changingGear is set, ReadInput drops the gas, DriveTorque gives no normal drive and
// ShiftGears starts no second change. The old gear stays in currentGear until the wait is over, so
// torque and engine rpm are worked out with it until then.
Sequence VehicleController::ChangingGear(int gear) {
    changingGear = true;
    PlayOneShotSound("Gear Shifting AudioSource", RandomOf(gearShiftingClips), 1.0f);
    co_await WaitForSeconds(kGearChangeSeconds);
    changingGear = false;
    currentGear = gear;
}

void VehicleController::AlignWheelModels() {
    auto align = [](const Ref<WheelCollider>& collider, const Ref<Transform>& model) {
        WheelCollider* w = collider.Get();
        Transform* m = model.Get();
        // Crashed deactivates the collider of a broken-off wheel, and this test then leaves its
        // hidden model where it is.
        if (!w || !m || !w->isActiveAndEnabled()) return;
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        m->SetPositionAndRotation(position, rotation);
    };
    align(FrontLeftWheelCollider, FrontLeftWheelTransform);
    align(FrontRightWheelCollider, FrontRightWheelTransform);
    align(RearLeftWheelCollider, RearLeftWheelTransform);
    align(RearRightWheelCollider, RearRightWheelTransform);
    // Extra wheels are paired by index; entries without a partner in the other list are skipped.
    for (size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i)
        align(ExtraRearWheelsCollider[i], ExtraRearWheelsTransform[i]);
}

// [SECTION] physics step: brakes, differential, anti-roll, drivetrain, drive, highway steering

void VehicleController::FixedUpdate() {
    // A step before Start would work with default steering and torque values that are not saved
    // yet.
    if (!started_) return;
    // A disabled car's brakes are the disabled-car rule's alone, so each wheel input is
    // written once per step and a setter wakes the car only for a real change.
    if (canControl) Braking();
    // Fills the left and right ratios that Drive uses later in the same step, so it has to run
    // before Drive.
    Differential();
    AntiRollBars();
    if (!canControl) {
        DisabledCar();
        return;
    }
    // Braking has already run, so it judges the speed of the step before; everything below uses
    // the new one.
    if (rigid_) speed = GameRules::SpeedValue(rigid_->velocity());
    // Has to come before EngineSound and Drive, which read the engineRPM and `reversing` it works
    // out.
    Drivetrain();
    // Outside highway mode the front wheels steer with the limit the input was read against
    // (the last step's), before this step recomputes it.
    if (!highwayMode) FrontWheelSteer();
    // The faster the car, the smaller the lock can get: with 40 degrees at rest, 10 at high speed
    // and a highSpeedSteerSpeed of 100, a speed of 50 gives 25. A highSpeedSteerSpeed of 0 or less
    // uses the high-speed angle throughout and avoids the division.
    steerAngle = Mathf::Lerp(defaultSteerAngle, highSpeedSteerAngle,
                             highSpeedSteerSpeed > 0.0f ? speed / highSpeedSteerSpeed : 1.0f);
    EngineSound();
    SkidSound();
    Drive();
    if (highwayMode) HighwaySteering();
}

// The clamp matters for tilt, whose input can exceed 1: with a limit of 25, an input of 1.4 asks
// for 35 and gets 25.
void VehicleController::FrontWheelSteer() {
    SetFrontSteer(Mathf::Clamp(steerAngle * driverInput.steer, -steerAngle, steerAngle));
}

// Picks one torque for the front wheels and one for the rear from the motor value, then writes
// both once at the end. The order of the cases matters: coasting is tested first, then gas or
// reverse, and only what remains is real braking.
void VehicleController::Braking() {
    WheelCollider* fl = FrontLeftWheelCollider.Get();
    WheelCollider* fr = FrontRightWheelCollider.Get();
    // Starts from the torque the front wheels have now, since the coasting case writes it back
    // unchanged. The right wheel answers if the left one is missing.
    float front = fl ? fl->brakeTorque() : (fr ? fr->brakeTorque() : 0.0f);
    float rear = 0.0f;
    const float m = driverInput.motor;
    // A gear change forces the gas to 0, which would look like coasting; leaving it out here lets
    // the next case release the brakes instead of dragging the car during the shift.
    if (Mathf::Abs(m) <= 0.05f && !changingGear) {
        rear = brakeTorque / 25.0f;  // rolling drag; the front wheels keep what they had
    } else if (m >= 0.0f || reversing) {
        front = rear = 0.0f;
    } else if (!highwayMode) {
        front = rear = Mathf::Abs(m) * brakeTorque;
    } else if (speed <= minHighwaySpeed) {
        front = rear = 0.0f;  // a highway car cannot brake below its minimum speed
    } else {
        // Highway braking is weaker in front: with a brakeTorque of 2500, a full press gives 1000
        // in front and 2500 at the rear.
        front = Mathf::Abs(m / 2.5f) * brakeTorque;
        rear = Mathf::Abs(m) * brakeTorque;
    }
    // The stronger of pedal and handbrake wins, they do not add up. This also brakes the rear
    // wheels while the driver gives gas; the front wheels are not affected.
    if (!highwayMode && driverInput.handbrake > 0.0f) rear = Mathf::Max(rear, driverInput.handbrake * brakeTorque);
    SetBrakes(front, rear);
}

// Compares the two wheels of one axle, the front one for FWD and the rear one for RWD and AWD.
// Drive uses the resulting ratios on both axles. A ratio of 1 leaves the torque as it is, which is
// the fallback without a differential or with a wheel missing.
void VehicleController::Differential() {
    WheelCollider* left = (wheelDrive == FWD ? FrontLeftWheelCollider : RearLeftWheelCollider).Get();
    WheelCollider* right = (wheelDrive == FWD ? FrontRightWheelCollider : RearRightWheelCollider).Get();
    if (!useDifferential || !left || !right) {
        leftRatio_ = rightRatio_ = 1.0f;
        return;
    }
    VehicleDrivetrain::DifferentialRatios(right->rpm(), left->rpm(), rightRatio_, leftRatio_);
}

void VehicleController::AntiRollBars() {
    AntiRoll(FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get());
    AntiRoll(RearLeftWheelCollider.Get(), RearRightWheelCollider.Get());
}

void VehicleController::AntiRoll(WheelCollider* left, WheelCollider* right) {
    if (rigid_) ApplyAntiRollBar(*rigid_, left, right, antiRollStiffness);
}

void VehicleController::Drivetrain() {
    if (!rigid_) return;
    const float dt = Time::deltaTime();
    const float forward = transform().InverseTransformDirection(rigid_->velocity()).z;
    // Example: gaining 0.2 m/s in a 0.02 s step is 10 m/s², which gives a drag of 0.2 below. Drag
    // reaches its cap of 0.4 at 20 m/s² and is 0 while the car slows down.
    acceleration_ = dt > 0.0f ? (forward - lastForwardSpeed_) / dt : 0.0f;
    lastForwardSpeed_ = forward;
    rigid_->drag = Mathf::Clamp(acceleration_ / 50.0f, 0.0f, 0.4f);

    WheelCollider* fl = FrontLeftWheelCollider.Get();
    WheelCollider* fr = FrontRightWheelCollider.Get();
    engineRPM = VehicleDrivetrain::EngineRpm(fl ? fl->rpm() : 0.0f, fr ? fr->rpm() : 0.0f, currentGear, minEngineRPM,
                                             maxEngineRPM, gearShiftingRate);

    // The car first brakes to a stop; only a fresh press of the brake drives it backwards
    // (unless automatic reverse lets it go back as soon as it stands).
    const float m = driverInput.motor;
    // When neither case applies, the old answer stands. Braking from 10 m/s clears the flag; at
    // standstill with the brake still held it stays cleared, since the motor is below -0.1 and the
    // car no longer rolls forward. Letting go sets it, and the next press reverses.
    if (automaticReverse || (m >= -0.1f && speed < 5.0f))
        canGoReverseNow_ = true;
    else if (m < 0.0f && forward > 1.0f)
        canGoReverseNow_ = false;
    WheelCollider* rl = RearLeftWheelCollider.Get();
    // True without any input as well: a car that stands still and may reverse counts as reversing,
    // with a drive torque of 0. Braking and the lights read this flag, so they rely on it being
    // settled once per step here.
    reversing = m <= 0.0f && (rl ? rl->rpm() : 0.0f) < 20.0f && canGoReverseNow_ && forward < 1.0f;
}

void VehicleController::EngineSound() {
    AudioSource* source = engineSound_.Get();
    if (!source) return;
    const float dt = Time::deltaTime();
    float target;
    // A low battery keeps the engine quieter than its normal idle volume of 0.35, except in
    // reverse. There the motor value is negative, so its size sets the volume.
    if (lowBattery && !reversing)
        target = 0.15f;
    else
        target = Mathf::Clamp(reversing ? Mathf::Abs(driverInput.motor) : driverInput.motor, 0.35f, 0.85f);
    // Volume and pitch close a tenth of the gap to their target per 0.02 s, which avoids audible
    // jumps.
    source->volume = Mathf::Lerp(source->volume, target, 5.0f * dt);
    source->pitch = Mathf::Lerp(source->pitch, VehicleDrivetrain::EnginePitch(engineRPM, minEngineRPM, maxEngineRPM),
                                5.0f * dt);
}

void VehicleController::SkidSound() {
    AudioSource* source = skidSound_.Get();
    if (!source) return;
    // Loudest slip of the grounded wheels, silent at walking pace.
    float slip = 0.0f;
    for (WheelCollider* w : {FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get(), RearLeftWheelCollider.Get(),
                             RearRightWheelCollider.Get()}) {
        WheelHit hit;
        if (!w || !w->GetGroundHit(hit)) continue;
        // Only slip beyond a threshold counts: 0.5 lengthwise, and sideways the point where the
        // tyre's grip peaks. A lengthwise slip of 0.7 leaves 0.2 and so a target volume of 0.4; an
        // excess of 0.5 is full volume. Negative results lose against the starting 0.
        float s = Mathf::Max(Mathf::Abs(hit.forwardSlip) - 0.5f, Mathf::Abs(hit.sidewaysSlip) - w->sidewaysFriction.extremumSlip);
        slip = Mathf::Max(slip, s);
    }
    const float target = speed > 5.0f ? Mathf::Clamp01(slip * 2.0f) : 0.0f;
    source->volume = Mathf::Lerp(source->volume, target, 5.0f * Time::deltaTime());
}

void VehicleController::Drive() {
    // Chosen anew in each step, so the normal torque returns by itself once the battery flag is
    // cleared.
    engineTorque = lowBattery ? kLowBatteryTorque : defaultEngineTorque;
    const bool front = wheelDrive == FWD || wheelDrive == AWD;
    const bool rear = wheelDrive == RWD || wheelDrive == AWD;
    auto drive = [this](const Ref<WheelCollider>& w, bool driven, float ratio) {
        // Wheels that are not driven get an explicit 0, so no torque remains on them if wheelDrive
        // changes.
        if (WheelCollider* wheel = w.Get()) wheel->SetMotorTorque(driven ? DriveTorque(ratio) : 0.0f);
    };
    drive(FrontLeftWheelCollider, front, leftRatio_);
    drive(FrontRightWheelCollider, front, rightRatio_);
    drive(RearLeftWheelCollider, rear, leftRatio_);
    drive(RearRightWheelCollider, rear, rightRatio_);
    // Extra rear wheels are driven whatever wheelDrive says, and without a share from the
    // differential.
    for (auto& w : ExtraRearWheelsCollider) drive(w, true, 1.0f);
}

// Torque for one wheel, decided by the first rule that applies: the limits, the highway minimum
// speed, the gear change, reverse, and last normal drive. Moving a rule changes the behaviour, as
// each one overrides those after it.
float VehicleController::DriveTorque(float differentialRatio) const {
    WheelCollider* fl = FrontLeftWheelCollider.Get();
    WheelCollider* rl = RearLeftWheelCollider.Get();
    // The left wheels stand for the whole car: if one of them spins too fast, all driven wheels
    // lose their torque.
    const bool cut = speed > maxSpeed || (fl && Mathf::Abs(fl->rpm()) > kWheelRpmLimit) ||
                     (rl && Mathf::Abs(rl->rpm()) > kWheelRpmLimit) || (reversing && speed > kMaxReverseSpeed);
    const int gear = Mathf::Clamp(currentGear, 0, static_cast<int>(gears.size()) - 1);
    // With no gears the clamp above has no valid index to give, so the list is tested before it is
    // used.
    const float curve = gears.empty() ? 0.0f : gears[static_cast<size_t>(gear)].Torque(speed);
    const DriverInput& in = driverInput;
    if (cut) return 0.0f;
    // Placed before the gear change test, so a shift does not interrupt the pull. Gas and brake
    // input play no part here, and Braking releases the brakes at this speed.
    if (highwayMode && speed < minHighwaySpeed)
        return engineTorque * curve;  // a highway car always gets up to its minimum speed by itself
    if (changingGear) return 0.0f;
    // The motor value is 0 or negative here, which makes the torque point backwards. Gear curve,
    // boost and differential do not apply in reverse.
    if (reversing) return engineTorque * in.motor;
    // The clamp comes before the boost: gas 0.8 with a ratio of 1.5 is cut from 1.2 to 1, and a
    // boost of 1.5 can still raise that to 1.5. A negative motor value gives 0, since Braking
    // handles it.
    return engineTorque * Mathf::Clamp(in.motor * differentialRatio, 0.0f, 1.0f) * in.boost * curve;
}

void VehicleController::HighwaySteering() {
    Transform& t = transform();
    centerAngle = VehicleDrivetrain::CenterAngle(t.eulerAngles().y);
    // The clamp comes before the subtraction: a turned car may steer past steerAngle to
    // come back to the road direction (world +z).
    const float input = driverInput.steer;
    // With a steerAngle of 20 and a centerAngle of 5, no input steers -5 back toward the road
    // direction, and full left steers -25.
    float steer = Mathf::Clamp(steerAngle * input, -steerAngle, steerAngle) - centerAngle;

    const Vector3 p = t.position();
    // Part of the way back to the edge covered per step: with 0.02 s it is 4 percent, so a car 0.5
    // m outside moves 2 cm.
    const float ease = Mathf::Clamp(2.0f * Time::deltaTime(), 0.0f, 1.0f);
    // Replaces the steering found above, this time clamping after the subtraction so the total
    // stays within steerAngle. The push follows the remaining input, so a driver who does not
    // steer back gets only the slow shift of position.
    auto holdAtEdge = [&](float edgeInput, float edgeX) {
        steer = Mathf::Clamp(steerAngle * edgeInput - centerAngle, -steerAngle, steerAngle);
        t.SetPosition(Vector3::Lerp(p, Vector3{edgeX, p.y, p.z}, ease));
        if (rigid_) rigid_->AddRelativeForce(Vector3::Right() * (kHighwayEdgePush * edgeInput), ForceMode::Acceleration);
    };
    if (p.x > sideLimit && p.x < kHighwayOuterBound)
        holdAtEdge(Mathf::Clamp(input, -1.0f, 0.0f), sideLimit);  // right input ignored
    // Unlike the right edge, this one has no outer bound. The test against 0 makes a difference
    // only for a negative sideLimit.
    if (p.x < -sideLimit && p.x < 0.0f) holdAtEdge(Mathf::Clamp(input, 0.0f, 1.0f), -sideLimit);
    // FixedUpdate skips FrontWheelSteer in highway mode, so the front wheels get their angle here
    // alone.
    SetFrontSteer(steer);
}

// Lets a car without control roll to a stop under light braking: a brakeTorque of 2400 puts 200 on
// each wheel. The engine sound fades slowly but is not stopped, so EngineSound can raise it again
// when control returns.
void VehicleController::DisabledCar() {
    for (WheelCollider* w : AllWheels()) {
        w->SetMotorTorque(0.0f);
        w->SetBrakeTorque(brakeTorque / 12.0f);
    }
    if (AudioSource* source = engineSound_.Get()) {
        const float dt = Time::deltaTime();
        source->volume = Mathf::Lerp(source->volume, 0.0f, dt);
        source->pitch = Mathf::Lerp(source->pitch, 0.0f, dt);
    }
}

// Missing wheels are left out, so callers can use each pointer without a test.
std::vector<WheelCollider*> VehicleController::AllWheels() const {
    std::vector<WheelCollider*> out;
    for (const Ref<WheelCollider>* w : {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider,
                                        &RearRightWheelCollider})
        if (WheelCollider* wheel = w->Get()) out.push_back(wheel);
    for (const auto& w : ExtraRearWheelsCollider)
        if (WheelCollider* wheel = w.Get()) out.push_back(wheel);
    return out;
}

void VehicleController::SetFrontSteer(float angle) {
    if (WheelCollider* w = FrontLeftWheelCollider.Get()) w->SetSteerAngle(angle);
    if (WheelCollider* w = FrontRightWheelCollider.Get()) w->SetSteerAngle(angle);
}

void VehicleController::SetBrakes(float front, float rear) {
    if (WheelCollider* w = FrontLeftWheelCollider.Get()) w->SetBrakeTorque(front);
    if (WheelCollider* w = FrontRightWheelCollider.Get()) w->SetBrakeTorque(front);
    if (WheelCollider* w = RearLeftWheelCollider.Get()) w->SetBrakeTorque(rear);
    if (WheelCollider* w = RearRightWheelCollider.Get()) w->SetBrakeTorque(rear);
    for (auto& r : ExtraRearWheelsCollider)
        if (WheelCollider* w = r.Get()) w->SetBrakeTorque(rear);
}

// [SECTION] messages: crash, horn, sounds

void VehicleController::Crashed() {
    // The active state of the collider's object records whether a wheel is already gone. It is
    // switched off before the loose copy is made, so a repeated message makes no second copy.
    auto breakOff = [this](const Ref<WheelCollider>& collider, const Ref<Transform>& model, float side) {
        WheelCollider* w = collider.Get();
        if (!w || !w->sceneObject().activeSelf()) return;  // already broken off
        w->sceneObject().SetActive(false);
        BreakOffWheel(model.Get(), side);
    };
    breakOff(FrontLeftWheelCollider, FrontLeftWheelTransform, -1.0f);
    breakOff(FrontRightWheelCollider, FrontRightWheelTransform, 1.0f);
}

// Replaces the wheel model with a loose physical copy: the model is hidden and the copy gets a
// collider, a body, the car's motion and a sideways push. The side is -1 for left and 1 for right.
void VehicleController::BreakOffWheel(Transform* model, float side) {
    World* world = sceneObject().world();
    if (!model || !world) return;
    const Vector3 position = model->position();
    const Quaternion rotation = model->rotation();
    // The world scale is taken because the copy is created without the car as its parent; the
    // model's local scale alone would miss the scaling of its parents.
    const Vector3 scale = model->lossyScale();
    SceneObject* copy = world->Instantiate(model->sceneObject(), position, rotation);
    model->sceneObject().SetActive(false);
    // Build the loose wheel while it is inactive, so its body starts with its final shape.
    copy->SetActive(false);
    copy->transform().SetLocalScale(scale);
    auto* shape = copy->AddComponent<MeshCollider>();
    shape->convex = true;
    if (auto* renderer = copy->GetComponent<MeshRenderer>(); renderer && renderer->mesh)
        for (const MeshVertex& v : renderer->mesh->vertices) shape->points.push_back(v.position);
    // Without a mesh there are no points for a hull, so a sphere stands in and the wheel can still
    // roll.
    if (shape->points.empty()) shape->mesh = "Sphere";
    auto* body = copy->AddComponent<RigidBody>();
    body->mass = kBrokenWheelMass;
    copy->SetActive(true);
    // The velocity at the wheel's own position includes the car's spin, so the wheel leaves with
    // the motion it had on the car.
    if (rigid_) body->SetVelocity(rigid_->GetPointVelocity(position));
    body->AddRelativeForce(Vector3::Right() * (kWheelPush * side), ForceMode::Acceleration);
}

// Works as a switch: a call while the horn sounds cuts it off, otherwise it starts. The source
// does not loop, so an untouched horn ends with its clip.
void VehicleController::Horn() {
    AudioSource* horn = hornSound_.Get();
    if (!horn) return;
    if (horn->isPlaying())
        horn->Stop();
    else if (horn->clip)
        horn->Play();
}

void VehicleController::StartEngineSound() { PlayOneShotSound("Engine Start AudioSource", engineStartClip.Get(), 1.0f); }

void VehicleController::OnCollisionEnter(const Collision& collision) {
    if (collision.relativeVelocity.Magnitude() <= kCrashSpeed) return;
    const Transform* parent = transform().parent();
    // Touching the object the car is parented to is not a crash.
    if (parent && collision.sceneObject == &parent->sceneObject()) return;
    PlayOneShotSound("Crash Sound AudioSource", RandomOf(crashClips), 1.0f);
}

AudioSource* VehicleController::CreateSource(const std::string& name, AudioClip* clip, float volume, bool loop) {
    return VehicleSounds::Create(*this, name, clip, kSoundMinDistance, volume, loop);
}

void VehicleController::PlayOneShotSound(const std::string& name, AudioClip* clip, float volume) {
    VehicleSounds::PlayOnce(*this, name, clip, kSoundMinDistance, volume);
}
