#include "game/vehicles/ChopperDashboard.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr float kGuiHeight = 720.0f;  // the diagnostic panel's screen height

std::string Format(const char* format, float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
    return buffer;
}

std::string Ceil(float v) { return std::to_string(Mathf::CeilToInt(v)); }

}  // namespace

ChopperDashboard::Layout ChopperDashboard::LayoutFor(float screenW, float screenH) {
    Layout l;
    // The touch controls' scale: a 1280 x 720 reference matched half by width, half by height.
    l.scale = std::sqrt(Mathf::Max(screenW, 1.0f) / 1280.0f * Mathf::Max(screenH, 1.0f) / 720.0f);
    const float W = screenW / l.scale, H = screenH / l.scale;
    // Below the HUD's top rows (scaled by the screen height: the speed row ends 280 of 720 down).
    const float top = 280.0f * (screenH / 720.0f) / l.scale + 20.0f;
    // The scale stands in the pedals' brake column, which a helicopter leaves free above its
    // brake (the handbrake pedal is hidden): from below the speed row to above the brake.
    const float bottom = H - kBrakeTop - 20.0f;
    const float length = Mathf::Max(bottom - top, 60.0f);
    l.altitudeScale = {W - kBrakeColumnCentre - 10.0f, top, 20.0f, length};
    l.altitudeReadout = {l.altitudeScale.x - 40.0f - kReadoutWidth, top, kReadoutWidth, kReadoutHeight};
    // The throttle read-out: top left, over the control-mode buttons, clear of the distance row.
    l.throttleReadout = {35.0f, H - kModeRowTop - 20.0f - kReadoutHeight, kReadoutWidth, kReadoutHeight};
    return l;
}

void ChopperDashboard::DrawDashboard(const Readings& r) {
    const float screenW = static_cast<float>(Screen::width()), screenH = static_cast<float>(Screen::height());
    const Matrix4x4 saved = GUI::matrix();
    // The diagnostic panel keeps its layout for a screen 720 high.
    const float panelScale = screenH > 0.0f ? screenH / kGuiHeight : 1.0f;
    guiWidth = screenW / panelScale * 0.5f - 200.0f;
    if (demoGUI) {
        GUI::SetMatrix(Matrix4x4::Scale({panelScale, panelScale, 1.0f}));
        DiagnosticPanel(r, screenW / panelScale);
    }
    if (dashBoard) {
        const Layout layout = LayoutFor(screenW, screenH);
        GUI::SetMatrix(Matrix4x4::Scale({layout.scale, layout.scale, 1.0f}));
        Gauges(r, layout);
    }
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
    GUIStyle readout = GUIStyle::Label();
    readout.fontSize = kReadoutFont;
    readout.alignment = TextAnchor::MiddleCenter;
    const Color background = GUI::backgroundColor();
    GUI::SetBackgroundColor(Color::White());
    // Each read-out's frame first, so its figure stays readable on top of it.
    GUI::Button(l.throttleReadout, "");
    GUI::Label(l.throttleReadout, Format("%.1f", r.throttle), readout);
    GUI::Button(l.altitudeReadout, "");
    GUI::Label(l.altitudeReadout, Format("%05.1f", r.altitude), readout);
    GUI::DrawTexture({scale.x - 5.0f - kArrowSize, altitudeSpeedIndicator, kArrowSize, kArrowSize}, arrowIndicator.Get());
    GUI::SetBackgroundColor(Color::Yellow());
    // The altitude bar grows up the scale, 2 units per metre on a scale of 350 (full at 175 m).
    const float bar = Mathf::Clamp(2.0f * r.altitude * scale.height / 350.0f, 0.0f, scale.height);
    GUI::DrawTexture({scale.x + 5.0f, scale.y + scale.height, 10.0f, -bar}, altitudeIndicator.Get());
    GUI::DrawTexture(scale, altitudeScale.Get());
    GUI::SetBackgroundColor(background);
}
