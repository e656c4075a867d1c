#include "game/setup/SavedState.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/SavedQuality.h"
#include "game/setup/VehicleList.h"

#include <cmath>
#include <limits>
#include <string>

using namespace engine;

namespace {

using Type = SettingsStore::ValueType;

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

/// An integer key and the range its readers can use.
struct IntKey {
    const char* key;
    int lo, hi;
};

// Balances and counters never go below 0; the car index names a car, the quality a level. The switches and the
// camera preset only need to be integers: their readers give every other number a meaning
// (any non-zero volume is on, an unknown preset leaves the camera as it is).
constexpr IntKey kIntKeys[] = {
    {SavedKey::PlayerCoins, 0, kIntMax},
    {SavedKey::TotalHighwayPlays, 0, kIntMax},
    {SavedKey::TotalArenaPlays, 0, kIntMax},
    {SavedKey::FreeRoamPlays, 0, kIntMax},
    {SavedKey::CarIndex, 0, VehicleList::VehicleCount - 1},
    {SavedKey::PlayerVolume, kIntMin, kIntMax},
    {SavedKey::LensFlares, kIntMin, kIntMax},
    {SavedKey::ControllerType, kIntMin, kIntMax},
    {SavedKey::CamMode, kIntMin, kIntMax},
    {SavedKey::UserRated, kIntMin, kIntMax},
    {SavedKey::GraphicsQuality, 0, SavedQuality::HighestLevel},
    {SavedKey::ArenaDifficulty, 0, 2},  // easy, normal, hard (game/arena/AIDifficulty)
    {SavedKey::SpeedEffect, kIntMin, kIntMax},
};

/// Keys read only as text.
constexpr const char* kTextKeys[] = {SavedKey::Privacy};

std::string Shown(const SettingsStore& store, const char* key) {
    switch (store.TypeOf(key)) {
        case Type::Int: return std::to_string(store.GetInt(key));
        case Type::Float: return std::to_string(store.GetFloat(key));
        case Type::String: return "the text \"" + store.GetString(key) + "\"";
        case Type::None: break;
    }
    return "nothing";
}

void Drop(SettingsStore& store, const char* key, const std::string& why) {
    Log::Warning("save: \"", key, "\" held ", Shown(store, key), " (", why, "); deleted, the game's default applies");
    store.DeleteKey(key);
}

bool RepairInt(SettingsStore& store, const IntKey& k) {
    const Type type = store.TypeOf(k.key);
    if (type == Type::None) return false;
    if (type == Type::String) {
        Drop(store, k.key, "not a number");
        return true;
    }
    if (type == Type::Float) {
        const float f = store.GetFloat(k.key);
        if (!std::isfinite(f) || f != std::trunc(f) || f < static_cast<float>(k.lo) || f > static_cast<float>(k.hi)) {
            Drop(store, k.key, "not a whole number from " + std::to_string(k.lo) + " to " + std::to_string(k.hi));
            return true;
        }
        const int value = store.GetInt(k.key);
        Log::Warning("save: \"", k.key, "\" held ", Shown(store, k.key), " as a float; stored as the whole number ", value);
        store.SetInt(k.key, value);
        return true;
    }
    const int value = store.GetInt(k.key);
    if (value >= k.lo && value <= k.hi) return false;
    Drop(store, k.key, "outside " + std::to_string(k.lo) + " to " + std::to_string(k.hi));
    return true;
}

bool RepairBestDistance(SettingsStore& store) {
    const char* key = SavedKey::BestDistance;
    const Type type = store.TypeOf(key);
    if (type == Type::None) return false;
    if (type == Type::String) {
        Drop(store, key, "not a number");
        return true;
    }
    const float d = store.GetFloat(key);
    if (!std::isfinite(d) || d < 0.0f) {
        Drop(store, key, "not a distance of 0 km or more");
        return true;
    }
    if (type == Type::Int) {
        Log::Warning("save: \"", key, "\" held the whole number ", store.GetInt(key), "; stored as a distance");
        store.SetFloat(key, d);
        return true;
    }
    return false;
}

bool RepairSceneIndex(SettingsStore& store, const SceneManager* scenes) {
    const char* key = SavedKey::SceneIndex;
    const Type type = store.TypeOf(key);
    if (type == Type::None) return false;
    if (type != Type::String) {
        Drop(store, key, "not a scene name");
        return true;
    }
    if (scenes && scenes->sceneCountInBuildSettings() > 0 && scenes->BuildIndexOf(store.GetString(key)) < 0) {
        Drop(store, key, "no scene of that name");
        return true;
    }
    return false;
}

// Every store the game opens is checked before anything reads it (the scene names need the
// build list: the main menu checks "SceneIndex" once it is loaded).
const bool kChecksOnOpen = (SettingsStore::AddOpenCheck([](SettingsStore& store) { SavedState::Repair(store, nullptr); }), true);

}  // namespace

int SavedState::Repair(SettingsStore& store, const SceneManager* scenes) {
    int changed = 0;
    for (const char* key : kTextKeys)
        if (store.TypeOf(key) != Type::None && store.TypeOf(key) != Type::String) {
            Drop(store, key, "not a text");
            ++changed;
        }
    for (const IntKey& k : kIntKeys) changed += RepairInt(store, k) ? 1 : 0;
    changed += RepairBestDistance(store) ? 1 : 0;
    changed += RepairSceneIndex(store, scenes) ? 1 : 0;
    return changed;
}
