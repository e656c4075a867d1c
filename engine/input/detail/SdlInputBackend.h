#pragma once
// SdlInputBackend: input from SDL2 (private to engine/input). Implements:
//   - keys (by key symbol, so the layout's letters count; the phone's back key is Escape;
//     auto-repeat is ignored), mouse motion and buttons in screen pixels with the origin at
//     the bottom-left, finger touches (each finger keeps one finger id from down to up);
//   - dropping the doubles SDL makes up: mouse events synthesized from touches
//     (which == SDL_TOUCH_MOUSEID) and touch events synthesized from the mouse (touchId ==
//     SDL_MOUSE_TOUCHID); the hints that ask SDL for them are also switched off;
//   - releasing everything when the window loses focus;
//   - the accelerometer (SDL sensor API) when the device has one, turned into g along the
//     screen's axes for the display orientation in use; else the platform's DeviceMotion
//     readings (the browser's devicemotion events), turned the same way.
// Nothing here names an SDL type; the .cpp does the casting.

#include "engine/core/Vector.h"

#include <cstdint>
#include <functional>

union SDL_Event;

namespace engine {

class InputState;

/// SDL_DisplayOrientation values, mirrored so callers need no SDL header.
enum class DisplayOrientation { Unknown = 0, Landscape = 1, LandscapeFlipped = 2, Portrait = 3, PortraitFlipped = 4 };

class SdlInputBackend {
public:
    /// Switches off SDL's made-up mouse/touch doubles (hints only: needs no window).
    SdlInputBackend();
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    /// Turns one SDL event into input events on the state (others are ignored).
    void HandleEvent(const SDL_Event& event, InputState& state) const;
    /// Opens the first accelerometer, if the device has one; false when none.
    bool OpenAccelerometer();
    /// Once per frame: the accelerometer's reading, when there is one.
    void Poll(InputState& state) const;
    bool hasAccelerometer() const { return sensor_ != nullptr; }

    /// Screen size in pixels used to place touches and flip y (default: engine Screen).
    void SetScreenSize(std::function<Vector2()> size) { screenSize_ = std::move(size); }

    /// SDL's accelerometer reading (m/s², device axes, gravity read as +9.8 upward) in g along
    /// the screen's axes (x right, y up, z out of the screen; flat face up is (0, 0, -1)).
    /// Unknown orientation counts as Landscape, the game's orientation.
    static Vector3 MapAccelerometer(const float data[3], DisplayOrientation orientation);
    /// A screen turned counter-clockwise by this many degrees from the natural portrait
    /// (0, 90, 180, 270; anything else counts as 90, the game's landscape).
    static DisplayOrientation OrientationFromAngle(int degrees);

private:
    Vector2 ToScreen(float windowX, float windowY, uint32_t windowId) const;

    void* sensor_ = nullptr;  ///< SDL_Sensor*
    bool sensorSubsystem_ = false;
    std::function<Vector2()> screenSize_;
};

}  // namespace engine
