#include "game/arena/AIDifficulty.h"

#include "engine/app/SettingsStore.h"
#include "game/arena/AICarDriver.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

namespace {

// Easy cars drive slower, react later, turn in lazily, leave the player alone more often and
// give way at once when pushed at an edge; hard ones hunt the player at full throttle and
// hold at an edge for a while.
constexpr AIDifficulty::Settings kLevels[AIDifficulty::LevelCount] = {
    {0.38f, 0.7f, 0.4f, 0.85f, 0.0f},  // easy
    {0.5f, 0.85f, 0.2f, 1.0f, 0.4f},   // normal
    {0.8f, 1.0f, 0.08f, 1.3f, 2.0f},   // hard
};
constexpr const char* kNames[AIDifficulty::LevelCount] = {"easy", "normal", "hard"};

int Valid(int level) { return level >= 0 && level < AIDifficulty::LevelCount ? level : AIDifficulty::normal; }

}  // namespace

AIDifficulty::Settings AIDifficulty::For(int level) { return kLevels[Valid(level)]; }

int AIDifficulty::Saved() {
    SettingsStore& store = SettingsStore::Main();
    return store.HasKey(SavedKey::ArenaDifficulty) ? Valid(store.GetInt(SavedKey::ArenaDifficulty)) : normal;
}

void AIDifficulty::Apply(int level, AICarDriver& driver) {
    const Settings s = For(level);
    driver.aggression = s.aggression;
    driver.throttle = s.throttle;
    driver.reactionTime = s.reactionTime;
    driver.steerGain = s.steerGain;
    driver.edgeHold = s.edgeHold;
}

const char* AIDifficulty::Name(int level) { return kNames[Valid(level)]; }
