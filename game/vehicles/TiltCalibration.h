#pragma once
// TiltCalibration: the "hold the phone as you play and tap to set" panel. The component sits on
// the panel's own object, a dim over the whole screen (hidden until it is wanted, then moved
// over its siblings; a Button on its message box calls SetNeutral), and sets the neutral that
// tilt steering is read around (TiltInput: "TiltNeutralX", "TiltNeutralY").
//
//  - OfferIfNeeded(): opens the panel when tilt steering is the stored choice ("ControllerType"
//    1) and no neutral is stored yet: the first time the player picks tilt. Bound after the
//    tilt button's ControllerType.Check.
//  - Open(): opens it whatever is stored (the main menu's CONTROLS column).
//  - While open the game stands still (time scale 0); SetNeutral() stores the device's tilt of
//    this frame as the neutral, tells the player's vehicle to read its tilt options again
//    ("ReloadTiltOptions", no receiver required), closes the panel and gives time back.

#include "engine/scene/Component.h"

class TiltCalibration : public engine::Component {
    OVERTAKE_COMPONENT(TiltCalibration)
public:
    void OfferIfNeeded();
    void Open();
    void SetNeutral();

private:
    float resumeTimeScale_ = 1.0f;  ///< the time scale when the panel opened (run-time state)
};
