/*
 * Loads the stored tilt options and shapes one tilt reading with them: the dead zone first, then
 * the sensitivity.
 */
#include "game/setup/TiltInput.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"

#include <cmath>

using namespace engine;

namespace TiltInput {

Options Load() {
    SettingsStore& store = SettingsStore::Main();
    Options o;
    o.sensitivity = store.GetFloat(kSensitivityKey, kDefaultSensitivity);
    // The 0.9 cap keeps the divisor in Shape at 0.1 or more.
    o.deadZone = Mathf::Clamp(store.GetFloat(kDeadZoneKey, kDefaultDeadZone), 0.0f, 0.9f);
    return o;
}

float Shape(float tilt, const Options& options) {
    float magnitude = std::fabs(tilt);
    if (options.deadZone > 0.0f) {
        if (magnitude <= options.deadZone) return 0.0f;
        // With a zone of 0.2, a tilt of 0.6 gives 0.4 / 0.8 = 0.5.
        magnitude = (magnitude - options.deadZone) / (1.0f - options.deadZone);
    }
    return std::copysign(magnitude, tilt) * options.sensitivity;
}

}  // namespace TiltInput
