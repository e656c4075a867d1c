/*
 * Turns stored settings into values the game can use. The getters read the main store afresh, so a
 * changed setting shows at the next call, while LoadControls returns a snapshot that has to be
 * loaded again. Text scale and reduced motion are instead pushed into engine-wide state, when the
 * main store opens and on each ApplyDisplay call.
 */
#include "game/setup/PlayerOptions.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"
#include "engine/platform/ReducedMotion.h"
#include "engine/ui/TextScale.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

namespace PlayerOptions {

namespace {
bool Flag(const char* key, bool defaultOn = false) { return SettingsStore::Main().GetInt(key, defaultOn ? 1 : 0) != 0; }
}  // namespace

Controls LoadControls() {
    const SettingsStore& store = SettingsStore::Main();
    Controls c;
    // Clamped as whole percent before the division: a stored 200 becomes 150, a factor of 1.5.
    const int percent = Mathf::Clamp(store.GetInt(SavedKey::TouchButtonScale, 100), kMinButtonScale, kMaxButtonScale);
    c.buttonScale = static_cast<float>(percent) / 100.0f;
    c.mirrored = Flag(SavedKey::MirroredControls);
    c.steerSensitivity = Mathf::Clamp(store.GetFloat(SavedKey::SteerSensitivity, 1.0f), 0.5f, 2.0f);
    c.autoAccelerate = Flag(SavedKey::AutoAccelerate);
    return c;
}

bool LargeText() { return SettingsStore::Main().GetInt(SavedKey::TextSize) == 1; }
bool HapticsOn() { return Flag(SavedKey::Haptics, true); }
bool ReducedMotionOn() { return Flag(SavedKey::ReducedMotion); }
bool ColourSafeHud() { return Flag(SavedKey::ColourSafeHud); }

namespace {
void ApplyDisplayFrom(const SettingsStore& store) {
    TextScale::Set(store.GetInt(SavedKey::TextSize) == 1 ? kLargeTextScale : 1.0f);
    ReducedMotion::Set(store.GetInt(SavedKey::ReducedMotion) != 0);
}

// The saved game's display options hold from the moment it is opened, whatever scene comes first.
const bool kAppliedOnOpen = (SettingsStore::AddOpenCheck([](SettingsStore& store) {
                                 // The check also runs for other stores, which must not change the
                                 // engine-wide display state.
                                 if (&store == &SettingsStore::Main()) ApplyDisplayFrom(store);
                             }),
                             true);
}  // namespace

void ApplyDisplay() { ApplyDisplayFrom(SettingsStore::Main()); }

}  // namespace PlayerOptions
