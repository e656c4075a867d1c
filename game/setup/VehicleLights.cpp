/*
 * Turns motor input into light intensities, skipping empty references; by day the headlights are
 * not written and keep their intensity.
 */
#include "game/setup/VehicleLights.h"

#include "engine/core/Mathf.h"

using namespace engine;

void VehicleLights::Apply(float motor, bool reversing, bool nightMode, float dt) const {
    // Only negative motor counts: -0.25 gives 0.5, -0.5 or lower gives 1.
    const float b = Mathf::Clamp(-2.0f * motor, 0.0f, 1.0f);
    for (auto& l : settings_.brakeLights)
        if (Light* light = l.Get())
            light->intensity = reversing ? (nightMode ? 0.25f : 0.0f) : (nightMode ? b : 3.0f * b);
    if (nightMode)
        for (auto& l : settings_.headLights)
            if (Light* light = l.Get()) light->intensity = 3.0f;
    for (auto& l : settings_.reverseLights)
        if (Light* light = l.Get()) light->intensity = reversing ? b : Mathf::Lerp(light->intensity, 0.0f, 5.0f * dt);
}
