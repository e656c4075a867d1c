#include "game/setup/SavedQuality.h"

#include "engine/app/QualityGovernor.h"
#include "engine/app/SettingsStore.h"
#include "engine/render/QualitySettings.h"
#include "game/setup/SavedKeys.h"

#include <cstdlib>

using namespace engine;

namespace {
// The levels of the graphics buttons, lowest first.
constexpr int kLow = 0, kMedium = 3, kHigh = 5;

int NearestIndex(int level) {
    const int levels[] = {kLow, kMedium, kHigh};
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(levels[i] - level) < std::abs(levels[best] - level)) best = i;
    return best;
}

/// The governor's rules for the game. The probe runs on the menu's showroom, which costs about
/// 1.5 to 2 times less than the highway at the same level (software GL at 1280 x 720: Medium
/// 7.5 ms of work a frame against 11-15 ms; High 14 ms against over 40): a level is kept if
/// the showroom leaves room for that, 0.85 / 1.55 of the budget.
QualityGovernorSettings Rules() {
    QualityGovernorSettings rules;
    rules.probeLoadLimit = 0.55;
    return rules;
}

void StoreLevel(int level) {
    SettingsStore& store = SettingsStore::Main();
    store.SetInt(SavedKey::GraphicsAuto, 1);  // a level of its own: still the game's to change
    store.SetInt(SavedKey::GraphicsQuality, level);
    store.Save();
}
}  // namespace

void SavedQuality::Choose(int level) {
    QualityGovernor::Main().Stop();
    QualitySettings::SetQualityLevel(level);
    SettingsStore& store = SettingsStore::Main();
    store.SetInt(SavedKey::GraphicsAuto, 0);
    store.SetInt(SavedKey::GraphicsQuality, QualitySettings::GetQualityLevel());
}

void SavedQuality::ChooseAuto() {
    SettingsStore::Main().SetInt(SavedKey::GraphicsAuto, 1);
    SettingsStore::Main().DeleteKey(SavedKey::GraphicsQuality);  // measured again
    RunAuto(true);
}

bool SavedQuality::IsAuto() {
    const SettingsStore& store = SettingsStore::Main();
    // A level stored before the automatic level existed was the player's own choice.
    return store.GetInt(SavedKey::GraphicsAuto, store.HasKey(SavedKey::GraphicsQuality) ? 0 : 1) != 0;
}

bool SavedQuality::Restore() {
    SettingsStore& store = SettingsStore::Main();
    // The open check (SavedState) has already dropped a value outside 0..5.
    if (!store.HasKey(SavedKey::GraphicsQuality)) return false;
    QualitySettings::SetQualityLevel(store.GetInt(SavedKey::GraphicsQuality));
    RunAuto(false);  // a level the game picked goes on being watched from the first scene
    return true;
}

void SavedQuality::RunAuto(bool measureIfUnsettled) {
    QualityGovernor& governor = QualityGovernor::Main();
    if (!IsAuto()) {
        governor.Stop();
        return;
    }
    const bool unsettled = !SettingsStore::Main().HasKey(SavedKey::GraphicsQuality);
    if (governor.mode() == QualityGovernor::Mode::probing) return;  // a measurement under way goes on
    governor.Configure({kLow, kMedium, kHigh}, NearestIndex(QualitySettings::GetQualityLevel()), Rules());
    governor.onLevel = [](int level) { StoreLevel(level); };
    if (unsettled && measureIfUnsettled) governor.BeginProbe();
    else if (!unsettled) governor.Watch();
}

std::string SavedQuality::LevelName(int level) {
    switch (level) {
        case kLow: return "Low";
        case kMedium: return "Medium";
        case kHigh: return "High";
        default: return QualitySettings::Level(level).name;
    }
}

std::string SavedQuality::Describe() {
    if (!IsAuto()) return "Graphics: " + LevelName(QualitySettings::GetQualityLevel());
    if (QualityGovernor::Main().mode() == QualityGovernor::Mode::probing) return "Graphics: measuring (auto)";
    return "Graphics: " + LevelName(QualitySettings::GetQualityLevel()) + " (auto)";
}
