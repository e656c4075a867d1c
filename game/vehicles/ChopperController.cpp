/*
 * Flies a helicopter by putting forces and torques on its RigidBody, and drives its sounds, rotors
 * and on-screen instruments. Awake finds the body and, outside the showroom, starts the boot
 * sequence that ends by setting engineRunning. Each physics step then reads the inputs into
 * fields, turns them into forces, and updates sounds and rotors from the same fields. OnGUI only
 * displays what the last step left there, apart from its own smoothing of the climb arrow. The
 * canControl flag cuts the engine forces and lets sounds and rotors run down.
 */
#include "game/vehicles/ChopperController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Sequence.h"
#include "engine/ui/GUI.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/TouchPedal.h"
#include "game/setup/TiltInput.h"
#include "game/setup/VehicleSounds.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr float kSoundMinDistance = 5.0f;
constexpr float kCrashSpeed = 5.0f;        // m/s of relative speed that plays the crash
constexpr float kCatchFallSpeed = -2.5f;   // sinking faster: the released throttle lifts fully
constexpr float kSteepFallSpeed = -5.0f;   // sinking faster: the throttle lifts at least half
constexpr float kLevelFromAngle = 15.0f;   // degrees of roll or pitch where levelling acts despite input
constexpr float kRollLevelling = 25.0f;    // N·m per degree of roll
constexpr float kPitchLevelling = 100.0f;  // N·m per degree of pitch
constexpr float kRotorRpm = 1000.0f;       // rotor turn per step with control
constexpr float kBlurRpm = 800.0f;         // from here the blurred rotors show
constexpr float kGuiHeight = 720.0f;       // the GUI layout's screen height

// The text is cut to fit 32 bytes, terminator included. With "%05.1f", 12.34 becomes "012.3",
// which keeps the altitude figure at a steady width.
std::string Format(const char* format, float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
    return buffer;
}

// Rounds up, not to the nearest: 12.1 shows as 13 and -2.5 as -2.
std::string Ceil(float v) { return std::to_string(Mathf::CeilToInt(v)); }

void Show(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.Get()) o->SetActive(on);
}

// An unset object counts as not shown, so Visuals does not start a rotor swap from it.
bool Shown(const Ref<SceneObject>& object) { return object && object->activeSelf(); }

}  // namespace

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
    t.Message("EnableController", &ChopperController::EnableController)
        .Message("DisableController", &ChopperController::DisableController);
    // These names are the strings that Awake and StartEngine pass to StartSequence, so a rename
    // has to change both places.
    t.Sequence("StartEngine", &ChopperController::StartEngine).Sequence("Init", &ChopperController::Init);
}

OVERTAKE_REGISTER_COMPONENT(ChopperController)

// [SECTION] start-up

void ChopperController::Awake() {
    if (mobileController) FindPedals();
    rigid = GetComponent<RigidBody>();
    if (RigidBody* body = rigid.Get()) {
        // The marker's local position is multiplied by the object's scale component by component:
        // (0, -0.5, 0) at scale 2 gives (0, -1, 0). With no COM set, the body keeps its own centre
        // of mass.
        if (COM) body->centerOfMass = Vector3::Scale(COM->localPosition(), transform().localScale());
        body->maxAngularVelocity = 5.0f;
        body->solverIterations = 12;
    } else {
        // The component carries on after this error: FixedUpdate returns at once and the dashboard
        // reads a vertical speed of 0.
        Log::Error("ChopperController on ", sceneObject().Path(), ": no RigidBody on the object; it cannot fly");
    }
    guiWidth = static_cast<float>(Screen::width()) * 0.5f - 200.0f;
    tiltOptions_ = TiltInput::Load();
    // In the main menu's showroom the helicopter is a model on show: no engine, no dashboard.
    showroomModel_ = SceneManager::GetActiveScene().name == "MainMenu";
    if (!showroomModel_) StartSequence("StartEngine");
}

void ChopperController::Start() {
    // A helicopter placed before its scene's pedal panel existed finds the pedals now.
    if (mobileController && !gasPedal && !brakePedal) FindPedals();
}

// Without a panel the references stay as they were. With one, all four are replaced, which is why
// Start calls this again only while both gas and brake are unset.
void ChopperController::FindPedals() {
    MobileButtonPanel* panel = MobileButtonPanel::Instance();
    if (!panel) return;
    gasPedal = MobileButtonPanel::PedalOf(panel->gasButton);
    brakePedal = MobileButtonPanel::PedalOf(panel->brakeButton);
    leftArrow = MobileButtonPanel::PedalOf(panel->leftButton);
    rightArrow = MobileButtonPanel::PedalOf(panel->rightButton);
}

Sequence ChopperController::StartEngine() {
    // Init's wait starts first, so the loops exist before the engine counts as running.
    StartSequence("Init");
    // Until this wait ends, ApplyEngine leaves lift and control torques at zero, and with control
    // on Sounds leaves the start sound at its volume.
    co_await WaitForSeconds(engineBootTime);
    engineRunning = true;
}

Sequence ChopperController::Init() {
    EngineStart = VehicleSounds::PlayOnce(*this, "engineStartSound", EngineStartSound.Get(), kSoundMinDistance, 1.0f);
    co_await WaitForSeconds(engineBootTime);
    EngineIdle = CreateLoop("engineIdleSound", EngineIdleSound.Get());
    EngineHard = CreateLoop("engineHardSound", EngineHardSound.Get());
    EngineHardG = CreateLoop("engineHardGSound", EngineHardGSound.Get());
}

// Returns null when no clip is set, so a helicopter may lack any of the loops; Sounds tests each
// reference before use. A loop begins at full volume with control and silent without it, and
// Sounds moves the volume from there.
AudioSource* ChopperController::CreateLoop(const std::string& name, AudioClip* clip) {
    if (!clip) return nullptr;
    AudioSource* source =
        VehicleSounds::Create(*this, name, clip, kSoundMinDistance, canControl ? 1.0f : 0.0f, true);
    if (source) source->Play();
    return source;
}

// [SECTION] physics step

void ChopperController::FixedUpdate() {
    // The methods below dereference rigid without a test of their own, so this check is their
    // precondition. Without a body, sounds and rotors stand still too.
    if (!rigid) return;
    // ReadInputs has to come first: ApplyEngine, Sounds and the panels use the motorInput, angles
    // and altitude it sets.
    ReadInputs();
    ApplyEngine();
    Sounds();
    Visuals();
}

void ChopperController::ReadInputs() {
    RigidBody& body = *rigid;
    Transform& t = transform();
    // This is the speed along the helicopter's own up axis, not the world's, so it differs from
    // the climb rate when the helicopter is tilted.
    altitudeSpeed = t.InverseTransformDirection(body.velocity()).y;

    // Only the three turning inputs are cleared. motorInput keeps its last value, so lift
    // continues at that throttle while input is disabled.
    if (!inputEnabled) {
        rollInput = yawInput = pitchInput = 0.0f;
    } else if (mobileController) {
        if (gasPedal || brakePedal) {
            // The desktop axes work alongside the pedals (keyboards, scripted headless runs).
            const float vertical = Input::GetAxis("Vertical");
            const float gas = Mathf::Clamp01((gasPedal ? gasPedal->input : 0.0f) + Mathf::Max(vertical, 0.0f));
            const float brake = Mathf::Clamp01((brakePedal ? brakePedal->input : 0.0f) + Mathf::Max(-vertical, 0.0f));
            // The brake takes away at most 0.5, so the result lies between -0.5 and 1. Brake alone
            // at 1 gives -0.5, and gas and brake both at 1 give 0.5.
            motorInput = gas + Mathf::Clamp(-brake, -0.5f, 0.0f);
            const float left = leftArrow ? leftArrow->input : 0.0f;
            const float right = rightArrow ? rightArrow->input : 0.0f;
            yawInput = Mathf::Clamp(right - left + Input::GetAxis("Horizontal"), -1.0f, 1.0f);
            if (Input::hasAccelerometer()) {
                const Vector3 g = Input::acceleration();
                // Roll is negated here and for the mouse because a positive roll angle slides the
                // helicopter to the left, as the side force below shows.
                rollInput = -(TiltInput::Shape(g.x, tiltOptions_) * gyroTiltMultiplier);
                pitchInput = TiltInput::Shape(g.y, tiltOptions_) * gyroTiltMultiplier;
            } else {
                // Without an accelerometer the engine tilts by the arrow keys, which already
                // work the throttle and yaw here: the mouse axes pitch and roll instead.
                rollInput = Mathf::Clamp(-Input::GetAxis("Mouse X"), -1.0f, 1.0f);
                pitchInput = Mathf::Clamp(Input::GetAxis("Mouse Y"), -1.0f, 1.0f);
            }
        }
    } else {
        // The lower limit is small but not zero, and that matters in Lift: a released axis gives
        // the idle force, while a held down key gives -0.02 of EngineTorque and so lets the
        // helicopter sink.
        motorInput = Mathf::Clamp(Input::GetAxis("Vertical"), -0.02f, 1.0f);
        rollInput = Mathf::Clamp(-Input::GetAxis("Mouse X"), -1.0f, 1.0f);
        yawInput = Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
        pitchInput = Mathf::Clamp(Input::GetAxis("Mouse Y"), -1.0f, 1.0f);
    }

    const Vector3 local = t.localEulerAngles();
    pitchAngle = SignedAngle(local.x);
    rollAngle = SignedAngle(local.z);

    // Tilting the nose makes the helicopter travel forward or back, rolling slides it sideways.
    const float dt = Time::deltaTime();
    // Both forces ease toward angle times LinearTorque instead of jumping. With a pitch of 10 and
    // a LinearTorque of 50 the target is 500, and the first step from 0 at dt = 0.02 gives 10.
    fallG = Mathf::Lerp(fallG, pitchAngle * LinearTorque, dt);
    rollG = Mathf::Lerp(rollG, rollAngle * LinearTorque, dt);
    body.AddRelativeForce(Vector3::Forward() * fallG);
    body.AddRelativeForce(Vector3::Left() * rollG);

    // Without a WaterLevel object, altitude is measured from world height 0. It goes negative
    // below the reference.
    const float waterY = WaterLevel ? WaterLevel->transform().position().y : 0.0f;
    altitude = t.position().y - waterY;
    airSpeed = body.velocity().Magnitude() * 3.0f;
    // Maps the 0 to 360 roll to a signed reading with the opposite sign: 10 gives -10 and 350
    // gives 10.
    gyro = local.z < 180.0f ? -local.z : 360.0f - local.z;
}

float ChopperController::Lift(float throttle, float verticalSpeed) const {
    if (throttle == 0.0f) return verticalSpeed > kCatchFallSpeed ? idleEngineTorque : EngineTorque;
    if (verticalSpeed >= MaxRaisingSpeed) return 0.0f;
    return verticalSpeed > kSteepFallSpeed ? EngineTorque * throttle : EngineTorque * Mathf::Clamp(throttle, 0.5f, 1.0f);
}

void ChopperController::ApplyEngine() {
    RigidBody& body = *rigid;
    Transform& t = transform();
    altitudeSpeed = t.InverseTransformDirection(body.velocity()).y;
    yawSpeed = t.InverseTransformDirection(body.angularVelocity()).y;
    const Vector3 local = t.localEulerAngles();
    // Despite their names, rollSpeed and pitchSpeed hold signed angles in degrees, not rates. The
    // levelling below multiplies them by a torque per degree.
    rollSpeed = SignedAngle(local.z);
    pitchSpeed = SignedAngle(local.x);

    // Cleared before the early return, so a step without engine or control leaves zeros and not
    // the forces of an earlier step.
    lastForces = {};
    if (!engineRunning || !canControl) return;
    Forces& f = lastForces;

    f.lift = Lift(motorInput, altitudeSpeed);

    // With no input, the torque opposes the current turn in proportion to its speed. With input,
    // full torque acts until MaxYawSpeed is reached in that direction and then stops. Steering
    // against the turn still works above the limit.
    if (yawInput == 0.0f) f.yawTorque = -yawSpeed * deaccelerationYawSpeed;
    else if ((yawInput > 0.0f && yawSpeed < MaxYawSpeed) || (yawInput < 0.0f && yawSpeed > -MaxYawSpeed))
        f.yawTorque = YawTorque * yawInput;

    // Under input, levelling stays off below 15 degrees so that the player can lean freely. From
    // there it pushes back: at 20 degrees of roll it gives -25 × 20 = -500, added to the player's
    // torque. Pitch follows the same rule with 100 per degree.
    if (rollInput == 0.0f || std::fabs(rollSpeed) >= kLevelFromAngle) f.rollLevel = -kRollLevelling * rollSpeed;
    f.rollTorque = RollTorque * rollInput;
    if (pitchInput == 0.0f || std::fabs(pitchSpeed) >= kLevelFromAngle) f.pitchLevel = -kPitchLevelling * pitchSpeed;
    f.pitchTorque = PitchTorque * pitchInput;

    // Lift acts along the helicopter's own up axis, so leaning over turns part of it sideways and
    // leaves less to hold the height.
    body.AddRelativeForce(Vector3::Up() * f.lift);
    body.AddRelativeTorque(Vector3::Up() * f.yawTorque);
    body.AddRelativeTorque(Vector3::Forward() * (f.rollLevel + f.rollTorque));
    body.AddRelativeTorque(Vector3::Right() * (f.pitchLevel + f.pitchTorque));
}

void ChopperController::Sounds() {
    const float dt = Time::deltaTime();
    if (canControl) {
        if (!engineRunning) return;
        // A linear fade: from volume 1 the start sound is silent one second after the engine runs,
        // while the loops ease in their own levels.
        if (EngineStart) EngineStart->volume = Mathf::Max(0.0f, EngineStart->volume - dt);
        // Throttle only changes the pitch above 0.8; idle, brake and half throttle all sound at
        // 0.8.
        const float pitch = Mathf::Clamp(motorInput, 0.8f, 1.0f);
        if (AudioSource* idle = EngineIdle.Get(); idle && idle->clip) {
            idle->pitch = Mathf::Lerp(idle->pitch, pitch, 2.0f * dt);
            idle->volume = Mathf::Lerp(idle->volume, Mathf::Clamp(motorInput, 0.5f, 0.8f), 2.0f * dt);
        }
        // This loop follows throttle times nose angle directly, without easing. Full throttle at a
        // pitch angle of 10 gives 0.4, the peak comes at 25, and a negative product stays at the
        // floor of 0.25.
        if (AudioSource* dive = EngineHardG.Get(); dive && dive->clip)
            dive->volume = Mathf::Clamp(motorInput * pitchAngle / 25.0f, 0.25f, 1.0f);
        if (AudioSource* load = EngineHard.Get(); load && load->clip) {
            load->pitch = Mathf::Lerp(load->pitch, pitch, 2.0f * dt);
            load->volume = Mathf::Lerp(load->volume, Mathf::Clamp(motorInput, 0.5f, 1.0f), 2.0f * dt);
        }
        return;
    }
    // Without control everything fades out.
    if (EngineStart) EngineStart->volume = Mathf::Lerp(EngineStart->volume, 0.0f, 0.5f * dt);
    // Pitch falls together with volume, so the loops sound like an engine running down. Their rate
    // is half that of the start sound.
    for (AudioSource* loop : {EngineIdle.Get(), EngineHard.Get()}) {
        if (!loop) continue;
        loop->pitch = Mathf::Lerp(loop->pitch, 0.0f, 0.25f * dt);
        loop->volume = Mathf::Lerp(loop->volume, 0.0f, 0.25f * dt);
    }
    if (EngineHardG) EngineHardG->volume = Mathf::Lerp(EngineHardG->volume, 0.0f, 0.25f * dt);
}

void ChopperController::Visuals() {
    // The turn eases toward 1000 with control and toward 0 without. From 0 it passes 800 after
    // about 1.6 seconds; from 1000 it drops below 800 in about 0.2 seconds.
    PropellerRPM = Mathf::Lerp(PropellerRPM, canControl ? kRotorRpm : 0.0f, Time::deltaTime());
    // PropellerRPM is used as the angle added on each call, with no time factor, so the visible
    // speed depends on the length of the physics step.
    auto spin = [this](const Ref<SceneObject>& rotor, Vector3 axis) {
        if (SceneObject* o = rotor.Get()) o->transform().Rotate(axis, PropellerRPM, Space::Self);
    };
    if (canControl) {
        spin(MainPropellerSpinning, Vector3::Up());
        spin(TailPropellerSpinning, Vector3::Right());
    }
    spin(MainPropeller, Vector3::Up());
    spin(TailPropeller, Vector3::Right());

    // The visibility tests make the swap happen once per crossing and not on each step. The main
    // rotor decides for the tail rotor as well, so the pair changes together.
    if (PropellerRPM >= kBlurRpm) {
        if (Shown(MainPropeller)) {
            Show(MainPropellerSpinning, true);
            Show(TailPropellerSpinning, true);
            Show(MainPropeller, false);
            Show(TailPropeller, false);
        }
    } else if (Shown(MainPropellerSpinning)) {
        Show(MainPropellerSpinning, false);
        Show(TailPropellerSpinning, false);
        Show(MainPropeller, true);
        Show(TailPropeller, true);
    }
}

void ChopperController::OnCollisionEnter(const Collision& collision) {
    // A relative speed of exactly 5 is still silent. The sound depends on neither engineRunning
    // nor canControl, so a dead helicopter can also be heard crashing.
    if (collision.relativeVelocity.Magnitude() <= kCrashSpeed) return;
    VehicleSounds::PlayOnce(*this, "crashSound", EngineCrashSound.Get(), kSoundMinDistance, 1.0f);
}

// [SECTION] dashboard and diagnostic panel

void ChopperController::OnGUI() {
    if (showroomModel_) return;
    // The layout is in pixels of a screen 720 high; the matrix scales it to the real screen.
    const float screenH = static_cast<float>(Screen::height());
    // At 1920 × 1080 the scale is 1.5 and W is 1280, so the layout code sees the same height on
    // each screen and only the width varies. A height of 0 falls back to scale 1 to avoid a
    // division by zero.
    const float scale = screenH > 0.0f ? screenH / kGuiHeight : 1.0f;
    const float W = static_cast<float>(Screen::width()) / scale;
    const float H = kGuiHeight;
    // The matrix is shared GUI state. It is put back at the end so that whatever draws next is not
    // scaled by this one.
    const Matrix4x4 saved = GUI::matrix();
    GUI::SetMatrix(Matrix4x4::Scale({scale, scale, 1.0f}));
    // Replaces the value from Awake, which was in real pixels, with one in layout units: a W of
    // 1280 gives 440.
    guiWidth = W * 0.5f - 200.0f;
    if (demoGUI) DiagnosticPanel(W);
    if (dashBoard) Dashboard(W, H);
    GUI::SetMatrix(saved);
}

void ChopperController::DiagnosticPanel(float W) {
    const Color background = GUI::backgroundColor();
    GUI::SetBackgroundColor(Color::Black());
    GUI::Box({W - 410.0f - guiWidth, 10.0f, 400.0f, 180.0f}, "");
    // With a W of 1280 and a guiWidth of 440, the text starts at 440, ten units inside the left
    // edge of the box at 430.
    const float x = W - 400.0f - guiWidth;
    const std::string lines[] = {
        "Altitude : " + Ceil(altitude),
        "Air Speed : " + Ceil(airSpeed),
        "Gyroscope Degree: " + Ceil(gyro),
        "Pitch Degree: " + Ceil(pitchAngle),
        "Yaw Torque : " + Ceil(YawTorque * yawSpeed),
        "Roll Torque: " + Ceil(RollTorque * rollInput),
    };
    float y = 10.0f;
    for (const std::string& line : lines) {
        GUI::Label({x, y, 400.0f, 150.0f}, line);
        y += 20.0f;
    }
    // Throttle bars growing upwards from y = 165: blue for the brake side, red for gas.
    GUI::SetBackgroundColor(Color::Blue());
    GUI::Button({W - 30.0f - guiWidth, 165.0f, 10.0f, Mathf::Clamp(-100.0f * motorInput, -100.0f, 0.0f)}, "");
    GUI::SetBackgroundColor(Color::Red());
    GUI::Button({W - 45.0f - guiWidth, 165.0f, 10.0f, Mathf::Clamp(100.0f * motorInput, -100.0f, 0.0f)}, "");
    GUI::SetBackgroundColor(background);
    if (GUI::Button({25.0f, 25.0f, 200.0f, 50.0f}, invertedControls ? "Preferred Controls" : "Inverted Controls"))
        invertedControls = !invertedControls;
}

void ChopperController::Dashboard(float W, float H) {
    // One unset texture drops the whole dashboard, and the error is logged again on each draw
    // until it is set.
    if (!altitudeIndicator || !arrowIndicator || !altitudeScale) {
        Log::Error("One of your Dashboard Texture2D is missing!");
        return;
    }
    // OnGUI also runs without a body, hence the test. This is the world's vertical speed, unlike
    // altitudeSpeed.
    const float verticalVelocity = rigid ? rigid->velocity().y : 0.0f;
    // The arrow rests at 350 and moves up as the helicopter climbs: a speed of 5 gives a target of
    // 300. Easing by the frame time keeps it from jittering.
    altitudeSpeedIndicator = Mathf::Lerp(altitudeSpeedIndicator,
                                         Mathf::Clamp(350.0f - 10.0f * verticalVelocity, -550.0f, 550.0f),
                                         Time::deltaTime());
    const Color background = GUI::backgroundColor();
    GUI::SetBackgroundColor(Color::White());
    // Each read-out's frame first, so its figure stays readable on top of it.
    GUI::Button({190.0f, 350.0f, 45.0f, 30.0f}, "");
    GUI::Label({200.0f, 350.0f, 50.0f, 50.0f}, Format("%.1f", motorInput));
    GUI::Button({W - 260.0f, 350.0f, 70.0f, 30.0f}, "");
    GUI::Label({W - 250.0f, 350.0f, 50.0f, 50.0f}, Format("%05.1f", altitude));
    GUI::DrawTexture({W - 210.0f, altitudeSpeedIndicator, 25.0f, 25.0f}, arrowIndicator.Get());
    GUI::SetBackgroundColor(Color::Yellow());
    // The height is negative, so the bar grows upward from its base at 370. It gains 2 units per
    // unit of altitude, so 50 gives 100, and is full at 200. Below the reference height it stays
    // empty.
    GUI::DrawTexture({W - 180.0f, H - 350.0f, 10.0f, Mathf::Clamp(-2.0f * altitude, -400.0f, 0.0f)},
                     altitudeIndicator.Get());
    GUI::DrawTexture({W - 185.0f, H - 675.0f, 20.0f, 350.0f}, altitudeScale.Get());
    GUI::SetBackgroundColor(background);
}
