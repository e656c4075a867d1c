#pragma once
// ChopperDashboard: the helicopter's gauges on the immediate-mode GUI — throttle and altitude
// read-outs, the vertical-speed arrow, the altitude bar and scale — and the diagnostic panel.
//   - The gauges are laid out in the touch controls' units (a 1280 x 720 reference scaled half
//     by width, half by height), in the space the helicopter's controls leave free: the
//     altitude scale and its arrow and read-out in the pedals' brake column, between the
//     HUD's speed row and the brake pedal; the throttle read-out top left, over the
//     control-mode buttons. So nothing crosses the coins, the speed or a pedal on any screen.
//   - The diagnostic panel keeps its layout for a screen 720 pixels high.
//   - A missing gauge image is logged on every pass and then nothing of the gauges is drawn.

#include "engine/core/Rect.h"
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

    /// Where the gauges go on a screen of this size (pixels): rectangles in units of `scale`
    /// pixels, from the top left.
    struct Layout {
        float scale = 1.0f;
        engine::Rect altitudeScale, altitudeReadout, throttleReadout;
    };
    static Layout LayoutFor(float screenW, float screenH);

    /// Draws the panel and the gauges that are switched on; called from OnGUI.
    void DrawDashboard(const Readings& r);

    // Touch-control units (scene_kit.py): the brake column's centre from the right edge, the
    // brake pedal's top and the control-mode row's top from the bottom.
    static constexpr float kBrakeColumnCentre = 300.0f;
    static constexpr float kBrakeTop = 175.0f;
    static constexpr float kModeRowTop = 280.0f;
    static constexpr float kReadoutWidth = 96.0f, kReadoutHeight = 40.0f;
    static constexpr int kReadoutFont = 28;  ///< 15.6 px on an 800 x 360 screen
    static constexpr float kArrowSize = 25.0f;

private:
    void DiagnosticPanel(const Readings& r, float W);
    void Gauges(const Readings& r, const Layout& layout);
};
