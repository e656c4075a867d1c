#pragma once
// CamSettingsMy: the player's chase-camera preset. Four presets of distance and height; the
// on-screen camera button calls ChangeCamModeNow (named message) to cycle them. The mode is
// kept in the settings store as "CamMode" and applied when the component is first enabled,
// after the spawner's set-up, so a stored preset wins over the car's own camera settings.
//
//   CamMode   distance   height   (metres)
//      0        4.88      6.37
//      1        4         3.8     (default)
//      2        3.33      2.39
//      3        3.13      1.57
// The highway's camera takes them relative to mode 1, which keeps the scene's own framing
// (VehicleCamera::ApplyPreset). Any other stored mode leaves the camera as it is (and is written back unchanged); the next
// ChangeCamModeNow goes to mode 0.
//
// On a HUD (the touch controls carry the camera button with this component) VCCam may be left
// empty: it is the chase camera of the object tagged "MainCamera". When the player's vehicle
// is not a car (the helicopter) the button hides itself and applies nothing.

#include "engine/scene/Component.h"

class VehicleCamera;

class CamSettingsMy : public engine::Component {
    OVERTAKE_COMPONENT(CamSettingsMy)
public:
    engine::Ref<VehicleCamera> VCCam;  ///< the chase camera to adjust (setting; else the main camera's)
    int CamMode = 1;                   ///< current preset, 0..3 (setting; then from "CamMode")

    void Start() override;
    /// Next preset (3 wraps to 0), then ChangeCamMode.
    void ChangeCamModeNow();
    /// Applies the current preset to VCCam and stores it in "CamMode".
    void ChangeCamMode();
};
