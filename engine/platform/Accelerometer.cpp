#include "engine/platform/Accelerometer.h"

namespace engine {

namespace {
constexpr float kStandardGravity = 9.80665f;  ///< m/s² per g
}

Vector3 Accelerometer::MapReading(const float data[3], DisplayOrientation orientation) {
    // Sensors read the reaction to gravity (+9.8 up); we report gravity's pull in g.
    const float dx = -data[0] / kStandardGravity;
    const float dy = -data[1] / kStandardGravity;
    const float dz = -data[2] / kStandardGravity;
    switch (orientation) {
        case DisplayOrientation::Portrait: return {dx, dy, dz};
        case DisplayOrientation::PortraitFlipped: return {-dx, -dy, dz};
        case DisplayOrientation::LandscapeFlipped: return {dy, -dx, dz};  // left side up
        case DisplayOrientation::Landscape:
        case DisplayOrientation::Unknown:
        default: return {-dy, dx, dz};  // right side up
    }
}

DisplayOrientation Accelerometer::OrientationFromScreenAngle(int degrees) {
    switch (((degrees % 360) + 360) % 360) {
        case 0: return DisplayOrientation::Portrait;
        case 180: return DisplayOrientation::PortraitFlipped;
        case 270: return DisplayOrientation::LandscapeFlipped;
        default: return DisplayOrientation::Landscape;
    }
}

}  // namespace engine
