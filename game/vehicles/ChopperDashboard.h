#pragma once
// ChopperDashboard: the helicopter's gauges on the immediate-mode GUI — throttle and altitude
// read-outs, the vertical-speed arrow, the altitude bar and scale — and the diagnostic panel.
//   - The layout is made for a screen 720 pixels high and scaled to the real height, so it
//     fits small phones as it fits 1280 x 720.
//   - A missing gauge image is logged on every pass and then nothing of the gauges is drawn.

#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

class ChopperDashboard {
public:
    // [SECTION] settings
    bool demoGUI = false;           ///< draw the diagnostic panel
    bool dashBoard = true;          ///< draw the dashboard gauges
    engine::Ref<engine::Sprite> altitudeIndicator, arrowIndicator, altitudeScale;  ///< dashboard images

    // [SECTION] run-time state
    bool invertedControls = false; ///< toggled by the diagnostic panel's button; not read elsewhere
    float altitudeSpeedIndicator = 0.0f;  ///< GUI y of the vertical-speed arrow
    float guiWidth = 0.0f;         ///< horizontal offset of the diagnostic panel

    /// What the gauges show, taken from the flight of the last step.
    struct Readings {
        float altitude = 0.0f;          ///< metres
        float airSpeed = 0.0f;          ///< speed value, |velocity| × 3
        float gyro = 0.0f;              ///< degrees of roll
        float pitchAngle = 0.0f;        ///< degrees
        float yawTorque = 0.0f;         ///< N·m: YawTorque × yaw rate
        float rollTorque = 0.0f;        ///< N·m: RollTorque × roll input
        float throttle = 0.0f;          ///< -0.5..1
        float verticalVelocity = 0.0f;  ///< m/s in world axes
    };

    /// Draws the panel and the gauges that are switched on; called from OnGUI.
    void DrawDashboard(const Readings& r);

private:
    void DiagnosticPanel(const Readings& r, float W);
    void Gauges(const Readings& r, float W, float H);
};
