/*
 * Fills the pilot's input record from one of two sources, pedals with tilt or the desktop axes,
 * chosen anew on each read. FindPedals and LoadTiltOptions have to run before the first read for
 * the pedals and the player's tilt options to count. The record belongs to the caller, and fields
 * that a branch does not write keep their earlier values.
 */
#include "game/vehicles/ChopperInputReader.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/TouchPedal.h"
#include "game/vehicles/ChopperInput.h"

using namespace engine;

void ChopperInputReader::FindPedals() {
    MobileButtonPanel* panel = MobileButtonPanel::Instance();
    if (!panel) return;
    gasPedal = MobileButtonPanel::PedalOf(panel->gasButton);
    brakePedal = MobileButtonPanel::PedalOf(panel->brakeButton);
    leftArrow = MobileButtonPanel::PedalOf(panel->leftButton);
    rightArrow = MobileButtonPanel::PedalOf(panel->rightButton);
}

void ChopperInputReader::LoadTiltOptions() { tiltOptions_ = TiltInput::Load(); }

void ChopperInputReader::ReadInput(ChopperInput& record) const {
    if (!inputEnabled) {
        record.rollInput = record.yawInput = record.pitchInput = 0.0f;
    } else if (mobileController) {
        // With neither pedal found the whole record stays as it was, yaw and tilt included.
        if (gasPedal || brakePedal) ReadPedals(record);
    } else {
        // The axis can pull the throttle down to -0.02 only, while the brake pedal reaches -0.5.
        record.motorInput = Mathf::Clamp(Input::GetAxis("Vertical"), -0.02f, 1.0f);
        record.rollInput = Mathf::Clamp(-Input::GetAxis("Mouse X"), -1.0f, 1.0f);
        record.yawInput = Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
        record.pitchInput = Mathf::Clamp(Input::GetAxis("Mouse Y"), -1.0f, 1.0f);
    }
}

void ChopperInputReader::ReadPedals(ChopperInput& record) const {
    // The desktop axes work alongside the pedals (keyboards, scripted headless runs).
    const float vertical = Input::GetAxis("Vertical");
    const float gas = Mathf::Clamp01((gasPedal ? gasPedal->input : 0.0f) + Mathf::Max(vertical, 0.0f));
    const float brake = Mathf::Clamp01((brakePedal ? brakePedal->input : 0.0f) + Mathf::Max(-vertical, 0.0f));
    // Gas and brake add up, with the brake's share capped at half: gas 0.3 and brake 0.8 give 0.3
    // - 0.5 = -0.2.
    record.motorInput = gas + Mathf::Clamp(-brake, -0.5f, 0.0f);
    const float left = leftArrow ? leftArrow->input : 0.0f;
    const float right = rightArrow ? rightArrow->input : 0.0f;
    record.yawInput = Mathf::Clamp(right - left + Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    if (Input::hasAccelerometer()) {
        const Vector3 g = Input::acceleration();
        // Not clamped, unlike the mouse axes below: a shaped tilt of 0.6 with the default
        // multiplier 2 gives -1.2.
        record.rollInput = -(TiltInput::ShapeX(g.x, tiltOptions_) * gyroTiltMultiplier);
        record.pitchInput = TiltInput::ShapeY(g.y, tiltOptions_) * gyroTiltMultiplier;
    } else {
        // Without an accelerometer the engine tilts by the arrow keys, which already work the
        // throttle and yaw here: the mouse axes pitch and roll instead.
        record.rollInput = Mathf::Clamp(-Input::GetAxis("Mouse X"), -1.0f, 1.0f);
        record.pitchInput = Mathf::Clamp(Input::GetAxis("Mouse Y"), -1.0f, 1.0f);
    }
}
