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
    {SavedKey::GraphicsAuto, 0, 1},
    {SavedKey::TouchButtonScale, 80, 150},  // percent: what the touch layout keeps clear of the banners
    {SavedKey::MirroredControls, 0, 1},
    {SavedKey::AutoAccelerate, 0, 1},
    {SavedKey::TextSize, 0, 1},  // normal, large
    {SavedKey::Haptics, 0, 1},
    {SavedKey::ReducedMotion, 0, 1},
    {SavedKey::ColourSafeHud, 0, 1},
};

/// Keys read only as text.
constexpr const char* kTextKeys[] = {SavedKey::Privacy};

// A saved text may be of any length: the log quotes its start only.
constexpr size_t kQuotedChars = 40;

std::string Shown(const SettingsStore& store, const char* key) {
    switch (store.TypeOf(key)) {
        case Type::Int: return std::to_string(store.GetInt(key));
        case Type::Float: return std::to_string(store.GetFloat(key));
        case Type::String: {
            const std::string text = store.GetString(key);
            if (text.size() <= kQuotedChars) return "the text \"" + text + "\"";
            return "a text of " + std::to_string(text.size()) + " bytes starting \"" + text.substr(0, kQuotedChars) + "\"";
        }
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
        // A number in range keeps its whole part (toward zero, as the readers would take it):
        // a balance of 12.7 is 12 coins, not none.
        const double whole = std::trunc(static_cast<double>(store.GetFloat(k.key)));
        if (std::isnan(whole)) {
            Drop(store, k.key, "not a number");
            return true;
        }
        if (whole < static_cast<double>(k.lo) || whole > static_cast<double>(k.hi)) {
            Drop(store, k.key, "outside " + std::to_string(k.lo) + " to " + std::to_string(k.hi));
            return true;
        }
        const int value = static_cast<int>(whole);
        Log::Warning("save: \"", k.key, "\" held ", Shown(store, k.key), " as a float; stored as the whole number ", value);
        store.SetInt(k.key, value);
        return true;
    }
    const int value = store.GetInt(k.key);
    if (value >= k.lo && value <= k.hi) return false;
    Drop(store, k.key, "outside " + std::to_string(k.lo) + " to " + std::to_string(k.hi));
    return true;
}

/// A float key and the range its readers can use.
struct FloatKey {
    const char* key;
    float lo, hi;
    const char* meaning;  ///< what a usable value is, for the log
};

// The best distance is a distance; the tilt options multiply and shift the tilt reading on its
// way to the steering, where a NaN or an infinity would reach the physics.
constexpr FloatKey kFloatKeys[] = {
    {SavedKey::BestDistance, 0.0f, std::numeric_limits<float>::max(), "a distance of 0 km or more"},
    {SavedKey::TiltSensitivity, -100.0f, 100.0f, "a gain from -100 to 100"},
    {SavedKey::TiltDeadZone, -100.0f, 100.0f, "a dead zone from -100 to 100 g"},
    {SavedKey::SteerSensitivity, 0.5f, 2.0f, "a steering gain from 0.5 to 2"},
};

bool RepairFloat(SettingsStore& store, const FloatKey& k) {
    const Type type = store.TypeOf(k.key);
    if (type == Type::None) return false;
    if (type == Type::String) {
        Drop(store, k.key, "not a number");
        return true;
    }
    const float value = store.GetFloat(k.key);
    if (!std::isfinite(value) || value < k.lo || value > k.hi) {
        Drop(store, k.key, std::string("not ") + k.meaning);
        return true;
    }
    if (type == Type::Int) {
        Log::Warning("save: \"", k.key, "\" held the whole number ", store.GetInt(k.key), "; stored as a float");
        store.SetFloat(k.key, value);
        return true;
    }
    return false;
}

/// A tilt neutral is a reading of a device held still: a number of g from -1 to 1.
bool RepairTiltNeutral(SettingsStore& store, const char* key) {
    const Type type = store.TypeOf(key);
    if (type == Type::None) return false;
    if (type == Type::String) {
        Drop(store, key, "not a number");
        return true;
    }
    const float g = store.GetFloat(key);
    if (!std::isfinite(g) || g < -1.0f || g > 1.0f) {
        Drop(store, key, "not a tilt from -1 g to 1 g");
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
    for (const FloatKey& k : kFloatKeys) changed += RepairFloat(store, k) ? 1 : 0;
    changed += RepairSceneIndex(store, scenes) ? 1 : 0;
    for (const char* key : {SavedKey::TiltNeutralX, SavedKey::TiltNeutralY}) changed += RepairTiltNeutral(store, key) ? 1 : 0;
    return changed;
}
