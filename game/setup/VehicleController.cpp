// VehicleController (see the header for the contract and the order of the work; the rules
// themselves live in the parts).
//
// [SECTION] reflection
// [SECTION] start
// [SECTION] frame tick: input, lights, upright reset, gears, wheel models
// [SECTION] physics step: brakes, differential, anti-roll, drivetrain, drive, highway steering
// [SECTION] messages: crash, horn, sounds

#include "game/setup/VehicleController.h"


#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/setup/AntiRollBar.h"
#include "game/setup/CarBrakes.h"
#include "game/setup/CrashEffects.h"
#include "game/setup/GameEffects.h"
#include "game/setup/GameRules.h"
#include "game/setup/MessageNames.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/TouchPedal.h"
#include "game/setup/VehicleDrivetrain.h"

// The numbers have to stay those of the enum, because DrivenAxles::Of takes the value as a plain
// int and tests it against 0, 1 and 2.
OVERTAKE_ENUM_NAMES(VehicleController::WheelDrive, {{"FWD", 0}, {"RWD", 1}, {"AWD", 2}})

using namespace engine;

namespace {

constexpr float kLowBatteryTorque = 50.0f;  // N·m per driven wheel with an empty battery
constexpr float kWheelRpmLimit = 3000.0f;   // no drive while a reference wheel spins faster
constexpr float kMaxReverseSpeed = 30.0f;   // speed value

/// The player cars' gearbox: one gear at a time, down while the engine turns below min + 1000.
constexpr VehicleTransmissionSettings kTransmission{0.35f, 1000.0f, VehicleTransmissionSettings::Downshift::BelowEngaged};

}  // namespace

// [SECTION] reflection

void VehicleController::Reflect(TypeBuilder<VehicleController>& t) {
    // steerAngle and engineTorque are loaded here as settings, yet each controlled physics step
    // overwrites them; the loaded values survive only in the default copies taken by Start.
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
        .Message("ReloadTiltOptions", &VehicleController::ReloadTiltOptions)
        .Message("StartEngineSound", &VehicleController::StartEngineSound);
    // StartSequence and StopSequence reach the gear change by name, so this name has to agree with
    // MessageName::ChangingGear.
    t.Sequence("ChangingGear", &VehicleController::ChangingGear);
}

OVERTAKE_REGISTER_COMPONENT(VehicleController)

// [SECTION] start

void VehicleController::Start() {
    // 0.02 s gives 50 physics steps per second. The setting belongs to Time, not to this car.
    Time::SetFixedDeltaTime(0.02f);
    rigid_ = GetComponent<RigidBody>();
    if (rigid_) rigid_->maxAngularVelocity = 5.0f;
    // Both copies have to be taken before the first working physics step, which replaces
    // steerAngle and engineTorque with computed values.
    defaultSteerAngle = steerAngle;
    defaultEngineTorque = engineTorque;
    // A short list is replaced as a whole, not topped up: 4 gears with totalGears 6 are dropped
    // for a generated set.
    if (static_cast<int>(gears.size()) < totalGears) gears = VehicleGear::DefaultGears(totalGears, maxSpeed);
    // The inner Max keeps the upper bound at 0 when totalGears is 0, so the gear can't become
    // negative.
    currentGear = Mathf::Clamp(currentGear, 0, Mathf::Max(0, totalGears - 1));
    input_.Start();
    sounds_.Start(*this, EngineSettings());
    // Set last, since FixedUpdate does nothing until it is true and so can't run on half-prepared
    // state.
    started_ = true;
}

void VehicleController::OnDisable() {
    // A gear change cut short by deactivation must not leave the gas blocked.
    StopSequence(MessageName::ChangingGear);
    // The stopped sequence never reaches its own line that clears the flag. currentGear keeps the
    // old gear, as it is assigned only at the end of a change.
    changingGear = false;
}

// Built anew on each call, so a changed rpm field takes effect at the next use. With 1000 and 6000
// rpm and the divisor 1.25, VehicleEngine::Pitch at 1000 rpm gives 1 + (1000 - 800) / 7000, about
// 1.03.
VehicleEngineSettings VehicleController::EngineSettings() const {
    return {minEngineRPM, maxEngineRPM, gearShiftingRate, 1.25f};
}

// [SECTION] frame tick: input, lights, upright reset, gears, wheel models

void VehicleController::Update() {
    // The highway rules ignore the handbrake; tilt steering ignores left and right.
    const MobileButtonPanel::ActingPedals acting{!tiltSteering, !highwayMode, true};
    // shownPedals_ starts empty, which differs from any value, so the first frame always informs
    // the panel; after that only a change of tilt steering or highway mode does.
    if (shownPedals_ != acting) {
        MobileButtonPanel::ShowPedalsFor(sceneObject(), acting);
        shownPedals_ = acting;
    }
    if (canControl) {
        // Read comes first because the lights below use its result in the same frame, and the
        // physics steps use it until the next read.
        driverInput = input_.Read(changingGear);
        lights_.Apply(driverInput.motor, reversing, nightMode, Time::deltaTime());
        // speed is the value of the last physics step, as only FixedUpdate writes it.
        if (rigid_) upright_.Update(transform(), speed, rigid_->isKinematic, highwayMode, Time::deltaTime());
        ShiftGears();
    }
    // Outside the canControl test, so the wheel models keep following their colliders on a
    // disabled car.
    AlignModels();
    // The boost shows as a flame at the exhaust while it pushes.
    if (canControl && driverInput.boost > 1.0f && driverInput.motor > 0.0f && rigid_)
        GameEffects::Boost(*this, transform().TransformPoint({0.35f, 0.35f, -2.25f}), rigid_->velocity() - transform().forward() * 3.0f);
}

void VehicleController::ShiftGears() {
    // The smaller of the two counts keeps every gear index used below inside the list, even when
    // it holds more or fewer gears than totalGears.
    const int gearCount = Mathf::Min(totalGears, static_cast<int>(gears.size()));
    // One change at a time: a second sequence started now would compete with the first over
    // changingGear and currentGear.
    if (gearCount <= 0 || changingGear) return;
    if (!automaticGear) {
        if (Input::GetKeyDown(KeyCode::E) && currentGear < gearCount - 1)
            StartSequence(MessageName::ChangingGear, Value(currentGear + 1));
        else if (Input::GetKeyDown(KeyCode::Q) && currentGear > 0)
            StartSequence(MessageName::ChangingGear, Value(currentGear - 1));
        return;
    }
    const GearboxReading reading{currentGear, gearCount, speed, engineRPM, minEngineRPM, Rpm(RearLeftWheelCollider)};
    // A negative result means that the present gear stays; the lambda gives the chooser each
    // gear's speed without handing over the list.
    const int target = VehicleTransmission::ChooseGear(
        kTransmission, reading, [this](int i) { return gears[static_cast<size_t>(i)].gearSpeed; });
    if (target >= 0) StartSequence(MessageName::ChangingGear, Value(target));
}

// Runs across frames: the flag goes up at once, blocking further shifts and normal drive, while
// currentGear stays the old gear until the wait ends. Engine rpm during the change is therefore
// still computed with the old gear.
Sequence VehicleController::ChangingGear(int gear) {
    changingGear = true;
    sounds_.PlayRandom(*this, "Gear Shifting AudioSource", gearShiftingClips);
    co_await WaitForSeconds(kTransmission.changeSeconds);
    changingGear = false;
    currentGear = gear;
}

// [SECTION] physics step: brakes, differential, anti-roll, drivetrain, drive, highway steering

void VehicleController::FixedUpdate() {
    if (!started_) return;
    // A disabled car's brakes are the disabled-car rule's alone, so each wheel input is
    // written once per step and a setter wakes the car only for a real change.
    if (canControl) CarBrakes::Apply(*this, driverInput, *this, {brakeTorque, changingGear, reversing, speed});
    // RWD and AWD both measure the rear pair. With AWD the front wheels then get the same left and
    // right shares as the rear ones.
    const bool frontDriven = wheelDrive == FWD;
    differential_.Update(useDifferential, (frontDriven ? FrontLeftWheelCollider : RearLeftWheelCollider).Get(),
                         (frontDriven ? FrontRightWheelCollider : RearRightWheelCollider).Get());
    if (rigid_) AntiRollBar::ApplyBoth(*rigid_, *this, antiRollStiffness);
    // Leaving here keeps speed, engineRPM and the steering angles at their last values; only the
    // differential and the anti-roll bars have run for a disabled car.
    if (!canControl) {
        DisabledCar();
        return;
    }
    // The brakes above worked with the previous step's speed and reversing; everything from here
    // on uses the new speed.
    if (rigid_) speed = GameRules::SpeedValue(rigid_->velocity());
    Drivetrain();
    // Outside highway mode the front wheels steer with the limit the input was read against
    // (the last step's), before this step recomputes it.
    if (!highwayMode) SetFrontSteer(Mathf::Clamp(steerAngle * driverInput.steer, -steerAngle, steerAngle));
    // The limit shrinks as speed grows: with 40° at rest and 10° at speed value 100, a speed of 50
    // gives 25°. A zero highSpeedSteerSpeed selects the high-speed angle and avoids a division by
    // zero.
    steerAngle = Mathf::Lerp(defaultSteerAngle, highSpeedSteerAngle,
                             highSpeedSteerSpeed > 0.0f ? speed / highSpeedSteerSpeed : 1.0f);
    const float dt = Time::deltaTime();
    // Has to follow Drivetrain, which sets the engineRPM and reversing passed here.
    sounds_.Engine(driverInput, lowBattery, reversing, EngineSettings(), engineRPM, dt);
    sounds_.Skid(*this, speed, dt);
    // Chosen anew each step, before Drive reads it through DriveTorque, so the full torque returns
    // in the first step after the low-battery state ends.
    engineTorque = lowBattery ? kLowBatteryTorque : defaultEngineTorque;
    VehicleDrivetrain::Drive(*this, DrivenAxles::Of(wheelDrive), differential_.leftRatio, differential_.rightRatio,
                             [this](float share) { return DriveTorque(share); });
    // Highway steering comes after the new steerAngle, so unlike the normal steering above it
    // works with this step's limit.
    if (highwayMode) SetFrontSteer(highway_.Steer(transform(), rigid_.Get(), driverInput.steer, steerAngle, dt, centerAngle));
}

void VehicleController::Drivetrain() {
    if (!rigid_) return;
    const float dt = Time::deltaTime();
    // Signed speed in m/s along the car's own forward axis, negative when rolling back; the speed
    // field is unsigned and three times larger, so the two can't be exchanged in the tests below.
    const float forward = transform().InverseTransformDirection(rigid_->velocity()).z;
    // A zero time step gives zero acceleration instead of a division by zero.
    acceleration_ = dt > 0.0f ? (forward - lastForwardSpeed_) / dt : 0.0f;
    lastForwardSpeed_ = forward;
    // Drag rises with forward acceleration: 10 m/s² gives 0.2, and from 20 m/s² it stays at 0.4.
    // When the car slows down the quotient is negative and drag becomes 0.
    rigid_->drag = Mathf::Clamp(acceleration_ / 50.0f, 0.0f, 0.4f);

    // The front wheels supply the rpm whichever axle is driven.
    engineRPM = VehicleEngine::Rpm(EngineSettings(), Rpm(FrontLeftWheelCollider), Rpm(FrontRightWheelCollider), currentGear);

    // The car first brakes to a stop; only a fresh press of the brake drives it backwards
    // (unless automatic reverse lets it go back as soon as it stands).
    const float m = driverInput.motor;
    // Permission is granted with the brake nearly released below speed value 5, and withdrawn by
    // braking while rolling forward faster than 1 m/s. Otherwise it keeps its value: a driver who
    // brakes from speed and holds the pedal stays stopped, and has to let go once before the next
    // press reverses.
    if (automaticReverse || (m >= -0.1f && speed < 5.0f))
        canGoReverseNow_ = true;
    else if (m < 0.0f && forward > 1.0f)
        canGoReverseNow_ = false;
    // Also true with no pedal pressed on a standing car that has the permission; DriveTorque then
    // multiplies by a motor input of 0, so nothing moves it.
    reversing = m <= 0.0f && Rpm(RearLeftWheelCollider) < 20.0f && canGoReverseNow_ && forward < 1.0f;
}

// Torque for one driven wheel, asked for by VehicleDrivetrain::Drive once per driven wheel with
// that side's share. The order of the returns is the priority: limits first, then highway
// self-drive, gear change, reverse and normal drive.
float VehicleController::DriveTorque(float differentialRatio) const {
    WheelCollider* fl = FrontLeftWheelCollider.Get();
    WheelCollider* rl = RearLeftWheelCollider.Get();
    // Only the left wheels serve as reference for the rpm limit, and a missing one is passed over.
    // Abs makes the limit hold in both directions of rotation.
    const bool cut = speed > maxSpeed || (fl && Mathf::Abs(fl->rpm()) > kWheelRpmLimit) ||
                     (rl && Mathf::Abs(rl->rpm()) > kWheelRpmLimit) || (reversing && speed > kMaxReverseSpeed);
    // With an empty list the upper bound is -1 and the result is no valid index, so the next line
    // tests for empty before using it.
    const int gear = Mathf::Clamp(currentGear, 0, static_cast<int>(gears.size()) - 1);
    const float curve = gears.empty() ? 0.0f : gears[static_cast<size_t>(gear)].Torque(speed);
    const DriverInput& in = driverInput;
    if (cut) return 0.0f;
    // Stands before the gear-change test, so a shift does not interrupt the self-drive. Pedal,
    // differential share and boost play no part in it.
    if (highway_.DrivesItself(speed)) return engineTorque * curve;  // gets up to its minimum speed by itself
    if (changingGear) return 0.0f;
    // The motor input is negative under the brake pedal, which makes the torque push backwards;
    // gear curve, share and boost are left out.
    if (reversing) return engineTorque * in.motor;
    // The clamp covers only pedal times share, so boost can raise the torque beyond engineTorque.
    // With 2500 N·m, full gas, share 0.9, boost 1 and curve 0.8 a wheel gets 1800 N·m.
    return engineTorque * Mathf::Clamp(in.motor * differentialRatio, 0.0f, 1.0f) * in.boost * curve;
}

// Motor torque is cleared explicitly because the last value set while driving would otherwise
// remain on the colliders. The default brakeTorque of 4000 gives about 333 N·m per wheel, a gentle
// stop.
void VehicleController::DisabledCar() {
    for (WheelCollider* w : All()) {
        w->SetMotorTorque(0.0f);
        w->SetBrakeTorque(brakeTorque / 12.0f);
    }
    sounds_.FadeEngine(Time::deltaTime());
}

// [SECTION] messages: crash, horn, sounds

void VehicleController::Crashed() {
    // The effect point is given in the car's own space, 0.5 up and 2 forward of its origin, then
    // converted to world space.
    GameEffects::Crash(*this, transform().TransformPoint({0.0f, 0.5f, 2.0f}), transform().forward(), 12.0f, true);
    CrashEffects::BreakOffFrontWheels(*this, *this, rigid_.Get());
}

void VehicleController::Horn() { sounds_.Horn(); }

void VehicleController::StartEngineSound() { sounds_.PlayOnce(*this, "Engine Start AudioSource", engineStartClip.Get()); }

void VehicleController::OnCollisionEnter(const Collision& collision) {
    // SoundsCrash decides whether a contact counts as a crash; if not, neither sound nor effect
    // follows.
    if (!CrashEffects::SoundsCrash(collision, transform())) return;
    sounds_.PlayCrash(*this, "Crash Sound AudioSource", crashClips, collision.relativeVelocity.Magnitude());
    // Only the first contact point gets an effect, and a collision that reports none still plays
    // its sound.
    if (collision.contactCount() > 0) {
        const ContactPoint& contact = collision.GetContact(0);
        GameEffects::Crash(*this, contact.point, contact.normal, collision.relativeVelocity.Magnitude(), false);
    }
}
