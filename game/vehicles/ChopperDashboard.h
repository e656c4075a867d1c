#pragma once
// ChopperDashboard: the helicopter's gauges on the immediate-mode GUI — throttle and altitude
// read-outs, the vertical-speed arrow, the altitude bar and scale — and the diagnostic panel.
//   - Everything is laid out for a screen 720 units high and scaled to the real height, as the
//     HUD and the touch controls are, in the space the helicopter's controls leave free: the
//     altitude scale and its arrow in the pedals' brake column, between the HUD's speed row and
//     the brake pedal (the handbrake is hidden); the altitude and throttle read-outs in the
//     boost column (hidden too), over the gas pedal. So nothing crosses the coins, the speed, a
//     pedal or a button on any screen.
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
    /// pixels (screen height / 720), from the top left.
    struct Layout {
        float scale = 1.0f;
        engine::Rect altitudeScale, altitudeReadout, throttleReadout;
    };
    /// mirrored: the touch controls' mirrored layout (PlayerOptions), the pedals' columns on the left.
    static Layout LayoutFor(float screenW, float screenH, bool mirrored = false);

    /// Draws the panel and the gauges that are switched on; called from OnGUI.
    void DrawDashboard(const Readings& r);

    // Units of a screen 720 high (scene_kit.py's PEDALS, the HUD's SpeedObj): the brake and
    // boost columns' centres from the right edge, the brake pedal's top from the bottom, the
    // speed row's bottom from the top.
    static constexpr float kBrakeColumnCentre = 285.0f;
    static constexpr float kBoostColumnCentre = 110.0f;
    static constexpr float kBrakeTop = 250.0f;
    static constexpr float kSpeedRowBottom = 295.0f;
    static constexpr float kGap = 20.0f;         ///< around the scale
    static constexpr float kReadoutGap = 12.0f;  ///< around the read-outs (the gas pedal's top is 410 down)
    static constexpr float kReadoutWidth = 110.0f, kReadoutHeight = 40.0f;
    static constexpr int kReadoutFont = 30;  ///< 15 px on a 360 px phone
    static constexpr float kArrowSize = 25.0f;

private:
    void DiagnosticPanel(const Readings& r, float W);
    void Gauges(const Readings& r, const Layout& layout);
};
