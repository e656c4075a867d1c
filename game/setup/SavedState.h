#pragma once
// SavedState: what the game reads back from the settings store, checked in one place. A
// saved game may have been edited, damaged or written by another build: every key the game
// reads is checked for its type and range, and a value the game cannot use is repaired (an
// integer stored as a whole float is converted) or deleted, so that its reader falls back on
// its own default. Each change is logged ("save: ..."). Keys the game only tests for
// presence (the owned cars and modes) hold any value.
//
// Run on every store the game opens (SettingsStore::AddOpenCheck), before anything reads it;
// the main menu runs it again with the build list, for "SceneIndex". A second run finds
// nothing to do.

namespace engine {
class SettingsStore;
class SceneManager;
}  // namespace engine

class SavedState {
public:
    /// Checks and repairs every key; scenes (may be null) is the build list "SceneIndex" must
    /// name a scene of. Returns how many keys were changed.
    static int Repair(engine::SettingsStore& store, const engine::SceneManager* scenes);
};
