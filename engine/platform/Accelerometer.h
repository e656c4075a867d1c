#pragma once
// Accelerometer: the device's tilt sensor, when it has one (phones, tablets), read as gravity's
// pull in g along the screen's axes for the display orientation in use (x right, y up, z out
// of the screen; flat face up is (0, 0, -1)). The platform build implements opening and
// reading; the mapping is shared. Main thread only.

#include "engine/core/Vector.h"

#include <memory>
#include <optional>

namespace engine {

/// How the display is turned, as the platform reports it.
enum class DisplayOrientation { Unknown = 0, Landscape = 1, LandscapeFlipped = 2, Portrait = 3, PortraitFlipped = 4 };

class Accelerometer {
public:
    /// Opens the first accelerometer, if the device has one.
    Accelerometer();
    ~Accelerometer();
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    bool available() const;
    /// The current reading; nothing when there is no sensor or it cannot be read.
    std::optional<Vector3> Read() const;

    /// A raw reading (m/s², device axes as in portrait: x right, y top, z out of the screen;
    /// gravity read as +9.8 upward) in g along the screen's axes. Unknown orientation counts as
    /// Landscape, the game's orientation.
    static Vector3 MapReading(const float data[3], DisplayOrientation orientation);
    /// A screen turned counter-clockwise by this many degrees from the natural portrait (the
    /// browser's screen.orientation.angle: 0, 90, 180, 270, or -90); anything else counts as
    /// 90, the game's landscape.
    static DisplayOrientation OrientationFromScreenAngle(int degrees);

private:
    struct Sensor;
    std::unique_ptr<Sensor> sensor_;
};

}  // namespace engine
