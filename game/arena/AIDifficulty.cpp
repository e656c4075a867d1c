#include "game/arena/AIDifficulty.h"

#include "engine/app/SettingsStore.h"
#include "game/arena/AICarDriver.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

namespace {

// Normal steers with the drivers' own 0.05 s lag at 85 % of full throttle; easy cars are slower,
// later to react and leave the player alone more often; hard ones hunt the player.
constexpr AIDifficulty::Settings kLevels[AIDifficulty::LevelCount] = {
    {0.45f, 0.7f, 0.5f},   // easy
    {0.6f, 0.85f, 0.2f},   // normal
    {0.8f, 1.0f, 0.08f},   // hard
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
}

const char* AIDifficulty::Name(int level) { return kNames[Valid(level)]; }
