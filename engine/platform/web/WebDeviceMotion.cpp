// The browser's devicemotion events as DeviceMotion readings. Listening starts with the first
// call; iOS delivers events only after the page asked for motion access from a tap (index.html
// does that on the first tap).

#include "engine/platform/DeviceMotion.h"

#include <emscripten/html5.h>

#include <cmath>

namespace engine {

namespace {
bool g_listening = false;
std::optional<MotionReading> g_latest;

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return EM_FALSE;
    MotionReading r;
    r.acceleration[0] = static_cast<float>(e->accelerationIncludingGravityX);
    r.acceleration[1] = static_cast<float>(e->accelerationIncludingGravityY);
    r.acceleration[2] = static_cast<float>(e->accelerationIncludingGravityZ);
    EmscriptenOrientationChangeEvent o{};
    if (emscripten_get_orientation_status(&o) == EMSCRIPTEN_RESULT_SUCCESS)
        r.screenAngle = ((o.orientationAngle % 360) + 360) % 360;
    g_latest = r;
    return EM_FALSE;
}
}  // namespace

std::optional<MotionReading> DeviceMotion::Latest() {
    if (!g_listening) {
        g_listening = true;
        emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
    }
    return g_latest;
}

}  // namespace engine
