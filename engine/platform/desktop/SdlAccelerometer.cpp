// The accelerometer (Accelerometer.h) through SDL's sensor API.

#include "engine/platform/Accelerometer.h"

#include <SDL.h>

namespace engine {

// Read casts SDL's orientation number straight to DisplayOrientation, so the build has to stop if
// the two enums ever disagree on one of these four values.
static_assert(static_cast<int>(DisplayOrientation::Landscape) == SDL_ORIENTATION_LANDSCAPE);
static_assert(static_cast<int>(DisplayOrientation::LandscapeFlipped) == SDL_ORIENTATION_LANDSCAPE_FLIPPED);
static_assert(static_cast<int>(DisplayOrientation::Portrait) == SDL_ORIENTATION_PORTRAIT);
static_assert(static_cast<int>(DisplayOrientation::PortraitFlipped) == SDL_ORIENTATION_PORTRAIT_FLIPPED);
static_assert(SDL_STANDARD_GRAVITY == 9.80665f);

struct Accelerometer::Sensor {
    SDL_Sensor* handle = nullptr;
};

// Keeps the first accelerometer that opens and passes over one that does not. The sensor subsystem
// stays up only when sensor_ is set, so the destructor releases both or neither; with nothing
// found it is shut down here.
Accelerometer::Accelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
            if (SDL_Sensor* handle = SDL_SensorOpen(i)) {
                sensor_ = std::make_unique<Sensor>(Sensor{handle});
                return;
            }
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

Accelerometer::~Accelerometer() {
    if (!sensor_) return;
    SDL_SensorClose(sensor_->handle);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool Accelerometer::available() const { return sensor_ != nullptr; }

// Gives nullopt without a sensor or when SDL's read fails. The orientation is asked for on every
// call, so the mapping follows a device that is turned.
std::optional<Vector3> Accelerometer::Read() const {
    if (!sensor_) return std::nullopt;
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(sensor_->handle, data, 3) != 0) return std::nullopt;
    return MapReading(data, static_cast<DisplayOrientation>(SDL_GetDisplayOrientation(0)));
}

}  // namespace engine
