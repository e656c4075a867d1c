#include "game/vehicles/ChopperDashboard.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GUI.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr float kGuiHeight = 720.0f;  // the GUI layout's screen height

std::string Format(const char* format, float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
    return buffer;
}

std::string Ceil(float v) { return std::to_string(Mathf::CeilToInt(v)); }

}  // namespace

void ChopperDashboard::DrawDashboard(const Readings& r) {
    // The layout is in pixels of a screen 720 high; the matrix scales it to the real screen.
    const float screenH = static_cast<float>(Screen::height());
    const float scale = screenH > 0.0f ? screenH / kGuiHeight : 1.0f;
    const float W = static_cast<float>(Screen::width()) / scale;
    const float H = kGuiHeight;
    const Matrix4x4 saved = GUI::matrix();
    GUI::SetMatrix(Matrix4x4::Scale({scale, scale, 1.0f}));
    guiWidth = W * 0.5f - 200.0f;
    if (demoGUI) DiagnosticPanel(r, W);
    if (dashBoard) Gauges(r, W, H);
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

void ChopperDashboard::Gauges(const Readings& r, float W, float H) {
    if (!altitudeIndicator || !arrowIndicator || !altitudeScale) {
        Log::Error("One of your Dashboard Texture2D is missing!");
        return;
    }
    altitudeSpeedIndicator = Mathf::Lerp(altitudeSpeedIndicator,
                                         Mathf::Clamp(350.0f - 10.0f * r.verticalVelocity, -550.0f, 550.0f),
                                         Time::deltaTime());
    const Color background = GUI::backgroundColor();
    GUI::SetBackgroundColor(Color::White());
    // Each read-out's frame first, so its figure stays readable on top of it. Frames, not
    // buttons: nothing here is pressed. The figures are 30 units (15 px on a 360 px phone).
    static const GUIStyle readout = [] {
        GUIStyle style = GUIStyle::Label();
        style.fontSize = 30;
        style.alignment = TextAnchor::MiddleCenter;
        style.normal.textColor = Color::Black();
        return style;
    }();
    // Above the pedals and the control-mode buttons.
    GUI::Box({170.0f, 250.0f, 80.0f, 40.0f}, "");
    GUI::Label({170.0f, 250.0f, 80.0f, 40.0f}, Format("%.1f", r.throttle), readout);
    GUI::Box({W - 300.0f, 250.0f, 110.0f, 40.0f}, "");
    GUI::Label({W - 300.0f, 250.0f, 110.0f, 40.0f}, Format("%05.1f", r.altitude), readout);
    GUI::DrawTexture({W - 210.0f, altitudeSpeedIndicator, 25.0f, 25.0f}, arrowIndicator.Get());
    GUI::SetBackgroundColor(Color::Yellow());
    GUI::DrawTexture({W - 180.0f, H - 350.0f, 10.0f, Mathf::Clamp(-2.0f * r.altitude, -400.0f, 0.0f)},
                     altitudeIndicator.Get());
    GUI::DrawTexture({W - 185.0f, H - 675.0f, 20.0f, 350.0f}, altitudeScale.Get());
    GUI::SetBackgroundColor(background);
}
