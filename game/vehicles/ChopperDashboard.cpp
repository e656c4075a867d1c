#include "game/vehicles/ChopperDashboard.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "game/setup/PlayerOptions.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr float kGuiHeight = 720.0f;  // the GUI layout's screen height (units)

std::string Format(const char* format, float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
    return buffer;
}

std::string Ceil(float v) { return std::to_string(Mathf::CeilToInt(v)); }

}  // namespace

ChopperDashboard::Layout ChopperDashboard::LayoutFor(float screenW, float screenH, bool mirrored) {
    Layout l;
    // The HUD's and the touch controls' scale: a screen 720 units high.
    l.scale = Mathf::Max(screenH, 1.0f) / kGuiHeight;
    const float W = Mathf::Max(screenW, 1.0f) / l.scale, H = kGuiHeight;
    // The scale stands in the pedals' brake column, which a helicopter leaves free above its
    // brake (the handbrake pedal is hidden): from below the HUD's speed row to above the brake.
    const float top = kSpeedRowBottom + kGap;
    const float bottom = H - kBrakeTop - kGap;
    l.altitudeScale = {W - kBrakeColumnCentre - 10.0f, top, 20.0f, Mathf::Max(bottom - top, 60.0f)};
    // The read-outs one over the other in the boost column (also hidden), between the speed row
    // and the gas pedal: the altitude first, level with the scale's top, then the throttle.
    const float x = W - kBoostColumnCentre - kReadoutWidth * 0.5f;
    const float first = kSpeedRowBottom + kReadoutGap;
    l.altitudeReadout = {x, first, kReadoutWidth, kReadoutHeight};
    l.throttleReadout = {x, first + kReadoutHeight + kReadoutGap, kReadoutWidth, kReadoutHeight};
    // Mirrored, the pedals' block stands at the left in its own order (MobileButtonPanel): the
    // brake column where the gas column's mirror image would be, and the other way round.
    if (mirrored)
        for (Rect* r : {&l.altitudeScale, &l.altitudeReadout, &l.throttleReadout}) {
            const float fromRight = W - (r->x + r->width * 0.5f);
            r->x = (kBrakeColumnCentre + kBoostColumnCentre) - fromRight - r->width * 0.5f;
        }
    return l;
}

void ChopperDashboard::DrawDashboard(const Readings& r) {
    const Layout layout = LayoutFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                                    PlayerOptions::LoadControls().mirrored);
    const float W = static_cast<float>(Screen::width()) / layout.scale;
    const Matrix4x4 saved = GUI::matrix();
    GUI::SetMatrix(Matrix4x4::Scale({layout.scale, layout.scale, 1.0f}));
    guiWidth = W * 0.5f - 200.0f;
    if (demoGUI) DiagnosticPanel(r, W);
    if (dashBoard) Gauges(r, layout);
    GUI::SetMatrix(saved);
}

void ChopperDashboard::DiagnosticPanel(const Readings& r, float W) {
    const Color background = GUI::backgroundColor();
    GUI::SetBackgroundColor(Color::Black());
    GUI::Box({W - 410.0f - guiWidth, 10.0f, 400.0f, 180.0f}, "");
    const float x = W - 400.0f - guiWidth;
    const std::string lines[] = {
        "Altitude : " + Ceil(r.altitude),
        "Air Speed : " + Ceil(r.airSpeed),
        "Gyroscope Degree: " + Ceil(r.gyro),
        "Pitch Degree: " + Ceil(r.pitchAngle),
        "Yaw Torque : " + Ceil(r.yawTorque),
        "Roll Torque: " + Ceil(r.rollTorque),
    };
    float y = 10.0f;
    for (const std::string& line : lines) {
        GUI::Label({x, y, 400.0f, 150.0f}, line);
        y += 20.0f;
    }
    // Throttle bars growing upwards from y = 165: blue for the brake side, red for gas.
    GUI::SetBackgroundColor(Color::Blue());
    GUI::Button({W - 30.0f - guiWidth, 165.0f, 10.0f, Mathf::Clamp(-100.0f * r.throttle, -100.0f, 0.0f)}, "");
    GUI::SetBackgroundColor(Color::Red());
    GUI::Button({W - 45.0f - guiWidth, 165.0f, 10.0f, Mathf::Clamp(100.0f * r.throttle, -100.0f, 0.0f)}, "");
    GUI::SetBackgroundColor(background);
    if (GUI::Button({25.0f, 25.0f, 200.0f, 50.0f}, invertedControls ? "Preferred Controls" : "Inverted Controls"))
        invertedControls = !invertedControls;
}

void ChopperDashboard::Gauges(const Readings& r, const Layout& l) {
    if (!altitudeIndicator || !arrowIndicator || !altitudeScale) {
        Log::Error("One of your Dashboard Texture2D is missing!");
        return;
    }
    const Rect& scale = l.altitudeScale;
    // The vertical-speed arrow beside the scale: its middle when level, 10 units per m/s of
    // climb up (sink down) on a scale of 350, kept on the scale.
    const float middle = scale.y + scale.height * 0.5f - kArrowSize * 0.5f;
    const float wanted = middle - 10.0f * r.verticalVelocity * scale.height / 350.0f;
    altitudeSpeedIndicator = Mathf::Lerp(altitudeSpeedIndicator,
                                         Mathf::Clamp(wanted, scale.y, scale.y + scale.height - kArrowSize),
                                         Time::deltaTime());
    // White figures of kReadoutFont units (15 px on a 360 px phone) on their dark frames.
    static const GUIStyle readout = [] {
        GUIStyle style = GUIStyle::Label();
        style.fontSize = kReadoutFont;
        style.alignment = TextAnchor::MiddleCenter;
        style.normal.textColor = Color::White();
        return style;
    }();
    const Color background = GUI::backgroundColor();
    GUI::SetBackgroundColor(Color::White());
    // Each read-out's frame first, so its figure stays readable on top of it. Frames, not
    // buttons: nothing here is pressed.
    GUI::Box(l.throttleReadout, "");
    GUI::Label(l.throttleReadout, Format("%.1f", r.throttle), readout);
    GUI::Box(l.altitudeReadout, "");
    GUI::Label(l.altitudeReadout, Format("%05.1f", r.altitude), readout);
    GUI::DrawTexture({scale.x - 5.0f - kArrowSize, altitudeSpeedIndicator, kArrowSize, kArrowSize}, arrowIndicator.Get());
    GUI::SetBackgroundColor(Color::Yellow());
    // The altitude bar grows up the scale, 2 units per metre on a scale of 350 (full at 175 m).
    const float bar = Mathf::Clamp(2.0f * r.altitude * scale.height / 350.0f, 0.0f, scale.height);
    GUI::DrawTexture({scale.x + 5.0f, scale.y + scale.height, 10.0f, -bar}, altitudeIndicator.Get());
    GUI::DrawTexture(scale, altitudeScale.Get());
    GUI::SetBackgroundColor(background);
}
