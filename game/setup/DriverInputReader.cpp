/*
 * Merges touch, tilt and desktop controls into one record per call. Start fills in the pedals and
 * loads the player's options; Read then only samples the devices and changes no state of its own.
 */
#include "game/setup/DriverInputReader.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/TouchPedal.h"

using namespace engine;

void DriverInputReader::Start() {
    // This is a reference, so the pedals and steering mode found here are written into the
    // caller's settings.
    DriverInputSettings& s = settings_;
    if (s.useTouchInput && s.autoFindButtons) {
        if (MobileButtonPanel* panel = MobileButtonPanel::Instance()) {
            s.gasPedal = MobileButtonPanel::PedalOf(panel->gasButton);
            s.brakePedal = MobileButtonPanel::PedalOf(panel->brakeButton);
            s.leftPedal = MobileButtonPanel::PedalOf(panel->leftButton);
            s.rightPedal = MobileButtonPanel::PedalOf(panel->rightButton);
            s.handbrakePedal = MobileButtonPanel::PedalOf(panel->handbrakeButton);
            s.boostPedal = MobileButtonPanel::PedalOf(panel->boostButton);
        }
        // The saved choice replaces the tilt setting even when the scene has no panel; without
        // autoFindButtons the given setting stands.
        s.tiltSteering = SettingsStore::Main().GetInt(SavedKey::ControllerType) != 0;
    }
    LoadTiltOptions();
}

void DriverInputReader::LoadTiltOptions() {
    tiltOptions_ = TiltInput::Load();
    const PlayerOptions::Controls controls = PlayerOptions::LoadControls();
    steerGain_ = controls.steerSensitivity;
    autoAccelerate_ = controls.autoAccelerate;
}

DriverInput DriverInputReader::Read(bool changingGear) const {
    const DriverInputSettings& s = settings_;
    DriverInput in;
    float gas = 0.0f, brake = 0.0f, left = 0.0f, right = 0.0f;
    // Without a gas or brake pedal the other touch pedals are ignored too.
    const bool touch = s.useTouchInput && (s.gasPedal || s.brakePedal);
    if (touch) {
        if (s.gasPedal) gas = autoAccelerate_ ? 1.0f : s.gasPedal->input;
        if (s.brakePedal) brake = s.brakePedal->input;
        if (s.leftPedal) left = s.leftPedal->input;
        if (s.rightPedal) right = s.rightPedal->input;
    }
    const float vertical = Input::GetAxis("Vertical");
    const float horizontal = Input::GetAxis("Horizontal");
    // Pedal and axis add up before the clamp: 0.7 and 0.6 give 1.
    gas = Mathf::Clamp01(gas + Mathf::Max(vertical, 0.0f));
    brake = Mathf::Clamp01(brake + Mathf::Max(-vertical, 0.0f));
    // Only the gas is cut, after the axis is added, so brake 0.4 during a gear change still gives
    // motor -0.4.
    if (changingGear) gas = 0.0f;
    in.motor = Mathf::Clamp(gas - brake, -1.0f, 1.0f);

    if (s.tiltSteering)
        in.steer = TiltInput::ShapeX(Input::acceleration().x, tiltOptions_) * s.tiltMultiplier;  // keyboards tilt through the arrow keys
    else
        in.steer = Mathf::Clamp((right - left) * steerGain_ + horizontal, -1.0f, 1.0f);

    float boost = 1.0f;
    // The first half of the pedal's travel gives no boost: input 0.5 gives 1.0, 0.6 gives 1.2, and
    // 0.75 or more gives 1.5.
    if (touch && s.boostPedal) boost = Mathf::Clamp(2.0f * s.boostPedal->input, 1.0f, 1.5f);
    if (Input::GetButton("Fire2")) boost = 1.5f;
    in.boost = boost;

    in.handbrake = touch && s.handbrakePedal ? s.handbrakePedal->input : 0.0f;
    if (Input::GetKey(KeyCode::Space)) in.handbrake = 1.0f;
    return in;
}
