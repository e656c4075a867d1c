/*
 * Turns SDL events and sensor readings into input events pushed onto an InputState. HandleEvent
 * takes events one at a time, while Poll reads the tilt, from the sensor that OpenAccelerometer
 * opened or else from DeviceMotion. Both bring positions and tilt into screen axes with y up
 * before pushing, so the InputState sees no SDL coordinates. The sensor handle and the screen size
 * function are the shared state; pushing events changes neither.
 */
#include "engine/input/detail/SdlInputBackend.h"

#include "engine/input/InputState.h"
#include "engine/platform/DeviceMotion.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {

// Poll casts SDL's orientation number straight to DisplayOrientation, so the values must agree; a
// mismatch stops the build here.
static_assert(static_cast<int>(DisplayOrientation::Landscape) == SDL_ORIENTATION_LANDSCAPE);
static_assert(static_cast<int>(DisplayOrientation::LandscapeFlipped) == SDL_ORIENTATION_LANDSCAPE_FLIPPED);
static_assert(static_cast<int>(DisplayOrientation::Portrait) == SDL_ORIENTATION_PORTRAIT);
static_assert(static_cast<int>(DisplayOrientation::PortraitFlipped) == SDL_ORIENTATION_PORTRAIT_FLIPPED);

// SDL's letters, digits and F1 to F12 are consecutive, so one subtraction maps each run: SDLK_c -
// SDLK_a is 2 and gives KeyCode::A + 2. This needs the same runs to be consecutive in KeyCode too.
// A key not listed gives nothing, and HandleEvent then pushes nothing.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode sym) {
    auto offset = [](KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
    if (sym >= SDLK_a && sym <= SDLK_z) return offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return offset(KeyCode::F1, sym - SDLK_F1);
    switch (sym) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

// None marks a button without a key of its own; HandleEvent drops such events whole, position
// included.
KeyCode MouseKeyFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}

/// One key per finger of one touch device.
uint64_t PointerKey(SDL_TouchID device, SDL_FingerID finger) {
    // Finger ids are unique only within a device, so the device id is mixed in. Each later step
    // can be undone (xor with a shift, multiplying by an odd number), so two fingers of one device
    // cannot share a key; across devices a clash is merely unlikely.
    uint64_t z = static_cast<uint64_t>(device) * 0x9e3779b97f4a7c15ULL ^ static_cast<uint64_t>(finger);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    return z ^ (z >> 31);
}

}  // namespace

SdlInputBackend::SdlInputBackend() {
    // We make the mouse act as a touch ourselves (InputState); SDL's own doubles would
    // press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The size is asked for at each use, so touches follow a screen that changes size.
    screenSize_ = [] { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); };
}

// The sensor is closed before its subsystem goes. SDL counts the starts of a subsystem, so it is
// quit only if this object started it.
SdlInputBackend::~SdlInputBackend() {
    if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
    if (sensorSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// Can be called again after a failure: the started subsystem is remembered, so a retry only
// repeats the search and the destructor still has a single start to undo.
bool SdlInputBackend::OpenAccelerometer() {
    if (sensor_) return true;
    if (!sensorSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
        sensorSubsystem_ = true;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            // An accelerometer that fails to open does not end the search; the next one is tried.
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) return true;
        }
    return false;
}

// Scales first, then flips y. In a window of 800x600 points on a 1600x1200 pixel screen both
// scales are 2, so the point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 SdlInputBackend::ToScreen(float x, float y, uint32_t windowId) const {
    Vector2 size = screenSize_();
    float sx = 1.0f, sy = 1.0f;
    // Mouse positions are in window points; the screen is in pixels (they differ on high-DPI
    // displays). Without a window (tests) points are pixels.
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(w, &pw, &ph);
        // A window without an area would mean dividing by zero; the scale then stays 1.
        if (pw > 0 && ph > 0) {
            sx = size.x / static_cast<float>(pw);
            sy = size.y / static_cast<float>(ph);
        }
    }
    return {x * sx, size.y - y * sy};
}

void SdlInputBackend::HandleEvent(const SDL_Event& e, InputState& state) const {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats as further SDL_KEYDOWN events, which would look like new presses.
            if (e.key.repeat) return;
            if (auto key = KeyFromSdl(e.key.keysym.sym)) state.Push(InputEvent::KeyChange(*key, e.type == SDL_KEYDOWN));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            state.Push(InputEvent::MouseMoveTo(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                                        e.motion.windowID)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            KeyCode key = MouseKeyFromSdl(e.button.button);
            if (key == KeyCode::None) return;
            // The position goes in before the button, so the press happens where the click was
            // even if no motion event came first.
            state.Push(InputEvent::MouseMoveTo(
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), e.button.windowID)));
            state.Push(InputEvent::KeyChange(key, e.type == SDL_MOUSEBUTTONDOWN));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Vector2 size = screenSize_();
            // Finger positions run from 0 to 1: y = 0.25 on a screen 1000 pixels high gives 750
            // from the bottom.
            Vector2 pos{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};  // normalised, origin top-left
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            state.Push(InputEvent::PointerChange(PointerKey(e.tfinger.touchId, e.tfinger.fingerId), phase, pos));
            return;
        }
        case SDL_WINDOWEVENT:
            // The key-up events of keys let go while another window has the focus do not arrive
            // here, so held keys would otherwise stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state.Push(InputEvent::Release());
            return;
        default: return;
    }
}

void SdlInputBackend::Poll(InputState& state) const {
    if (!sensor_) {
        // A platform that reads the sensor itself (the browser) reports through DeviceMotion.
        if (auto reading = DeviceMotion::Latest())
            state.Push(InputEvent::TiltTo(MapAccelerometer(reading->acceleration, OrientationFromAngle(reading->screenAngle))));
        return;
    }
    float data[3] = {0.0f, 0.0f, 0.0f};
    // A failed read pushes nothing, since zeros would pass for a real tilt.
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), data, 3) != 0) return;
    auto orientation = static_cast<DisplayOrientation>(SDL_GetDisplayOrientation(0));
    state.Push(InputEvent::TiltTo(MapAccelerometer(data, orientation)));
}

// The remainder of a negative number is negative in C++, hence the second step: -90 gives -90,
// then 270, so LandscapeFlipped. A full turn changes nothing: 540 counts as 180.
DisplayOrientation SdlInputBackend::OrientationFromAngle(int degrees) {
    switch (((degrees % 360) + 360) % 360) {
        case 0: return DisplayOrientation::Portrait;
        case 180: return DisplayOrientation::PortraitFlipped;
        case 270: return DisplayOrientation::LandscapeFlipped;
        default: return DisplayOrientation::Landscape;
    }
}

Vector3 SdlInputBackend::MapAccelerometer(const float data[3], DisplayOrientation orientation) {
    // Device axes: x to the device's right, y to its top, z out of the screen (portrait).
    // SDL reads the reaction to gravity (+9.8 up); we report gravity's pull in g.
    const float dx = -data[0] / SDL_STANDARD_GRAVITY;
    const float dy = -data[1] / SDL_STANDARD_GRAVITY;
    const float dz = -data[2] / SDL_STANDARD_GRAVITY;
    // Gravity must come out as -y when the screen is upright. With the device's right side up the
    // sensor reads +9.8 on x, so dx is -1 and Landscape gives (0, -1, 0). The z axis is the same
    // for all orientations, as the screen turns around it.
    switch (orientation) {
        case DisplayOrientation::Portrait: return {dx, dy, dz};
        case DisplayOrientation::PortraitFlipped: return {-dx, -dy, dz};
        case DisplayOrientation::LandscapeFlipped: return {dy, -dx, dz};  // left side up
        case DisplayOrientation::Landscape:
        case DisplayOrientation::Unknown:
        default: return {-dy, dx, dz};  // right side up
    }
}

}  // namespace engine
