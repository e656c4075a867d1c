#pragma once
// Haptics: short vibrations of the device (a crash, a near miss, a pickup). A pulse is asked
// for with its strength and length; the platform plays it where it can: SDL's haptic
// device or a game controller's rumble on desktops and phones that have one, the browser's
// navigator.vibrate on the web. Nothing happens on a device without a motor, and none is
// opened until the window is (Open): a headless run only records the requests, which is how
// tests see them. Main thread only.

#include <vector>

namespace engine {

class Haptics {
public:
    struct Pulse {
        float strength = 1.0f;  ///< 0..1
        float seconds = 0.05f;
    };

    /// Plays a pulse (clamped to 0..1 strength and 0..1 s) and records it.
    static void Play(float strength, float seconds);
    /// Opens the device's motor (the window system at start); false when there is none.
    static bool Open();
    static void Close();

    /// The pulses asked for since the last Clear (the last 64).
    static const std::vector<Pulse>& Requests();
    static void ClearRequests();
};

namespace haptics_device {
/// The platform's part (desktop/SdlHaptics.cpp, web/WebHaptics.cpp).
bool Open();
void Close();
void Play(float strength, float seconds);
}  // namespace haptics_device

}  // namespace engine
