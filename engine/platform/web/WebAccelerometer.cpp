// The accelerometer (Accelerometer.h) in the browser: the devicemotion events' acceleration
// including gravity, turned for screen.orientation.angle. A page gets no events until the
// browser allows motion access (iOS asks from a tap: index.html does that on the first tap),
// so the sensor counts as available once the first event arrived.

#include "engine/platform/Accelerometer.h"

#include <emscripten/html5.h>

namespace engine {

struct Accelerometer::Sensor {
    bool hasReading = false;
    float data[3] = {0.0f, 0.0f, 0.0f};  ///< m/s², device axes (lying face up: +9.8 z)
    int screenAngle = 90;

    static EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
        if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY))
            return EM_FALSE;
        auto* sensor = static_cast<Sensor*>(user);
        sensor->data[0] = static_cast<float>(e->accelerationIncludingGravityX);
        sensor->data[1] = static_cast<float>(e->accelerationIncludingGravityY);
        sensor->data[2] = static_cast<float>(e->accelerationIncludingGravityZ);
        EmscriptenOrientationChangeEvent o{};
        if (emscripten_get_orientation_status(&o) == EMSCRIPTEN_RESULT_SUCCESS) sensor->screenAngle = o.orientationAngle;
        sensor->hasReading = true;
        return EM_FALSE;
    }
};

Accelerometer::Accelerometer() : sensor_(std::make_unique<Sensor>()) {
    emscripten_set_devicemotion_callback(sensor_.get(), EM_FALSE, &Sensor::OnMotion);
}

Accelerometer::~Accelerometer() { emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr); }

bool Accelerometer::available() const { return sensor_->hasReading; }

std::optional<Vector3> Accelerometer::Read() const {
    if (!sensor_->hasReading) return std::nullopt;
    return MapReading(sensor_->data, OrientationFromScreenAngle(sensor_->screenAngle));
}

}  // namespace engine
