#pragma once
// DeviceMotion: the motion sensor a platform reports outside SDL's sensor API (the browser's
// devicemotion events). The input layer turns a reading into tilt when SDL has no accelerometer.

#include <optional>

namespace engine {

struct MotionReading {
    /// Acceleration including gravity in m/s² along the device's axes (x right, y to the top,
    /// z out of the screen, in the device's natural portrait): lying face up reads (0, 0, +9.8).
    float acceleration[3] = {0.0f, 0.0f, 0.0f};
    /// How far the screen's content is turned from the natural portrait, counter-clockwise in
    /// degrees: 0, 90 (landscape, right side up), 180 or 270.
    int screenAngle = 90;
};

class DeviceMotion {
public:
    /// The latest reading, or nothing while the platform has none (desktops; a browser before
    /// its first event or without motion access).
    static std::optional<MotionReading> Latest();
};

}  // namespace engine
