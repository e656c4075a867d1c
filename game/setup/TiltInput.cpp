/*
 * Keeps the tilt options in the main store and shapes a tilt reading with them. Load gathers what
 * Shape takes, but Shape applies only dead zone and gain, not the neutral.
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
    o.deadZone = Mathf::Clamp(store.GetFloat(kDeadZoneKey, kDefaultDeadZone), 0.0f, 0.9f);
    o.neutralX = Mathf::Clamp(store.GetFloat(kNeutralXKey, 0.0f), -kMaxNeutral, kMaxNeutral);
    o.neutralY = Mathf::Clamp(store.GetFloat(kNeutralYKey, 0.0f), -kMaxNeutral, kMaxNeutral);
    return o;
}

void StoreNeutral(float tiltX, float tiltY) {
    auto clamp = [](float g) { return std::isfinite(g) ? Mathf::Clamp(g, -kMaxNeutral, kMaxNeutral) : 0.0f; };
    SettingsStore& store = SettingsStore::Main();
    store.SetFloat(kNeutralXKey, clamp(tiltX));
    store.SetFloat(kNeutralYKey, clamp(tiltY));
    store.Save();
}

bool HasNeutral() {
    const SettingsStore& store = SettingsStore::Main();
    // Tests the keys, as Load's 0 for a missing neutral looks like a stored 0.
    return store.HasKey(kNeutralXKey) && store.HasKey(kNeutralYKey);
}

float Shape(float tilt, const Options& options) {
    float magnitude = std::fabs(tilt);
    if (options.deadZone > 0.0f) {
        if (magnitude <= options.deadZone) return 0.0f;
        // Rescaled so the output grows from 0 at the zone's edge without a jump: with a zone of
        // 0.2, a tilt of 0.6 gives 0.5 before the gain. Load's 0.9 cap keeps the divisor above
        // zero.
        magnitude = (magnitude - options.deadZone) / (1.0f - options.deadZone);
    }
    return std::copysign(magnitude, tilt) * options.sensitivity;
}

}  // namespace TiltInput
