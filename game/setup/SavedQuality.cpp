#include "game/setup/SavedQuality.h"

#include "engine/app/SettingsStore.h"
#include "engine/render/QualitySettings.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

void SavedQuality::Choose(int level) {
    QualitySettings::SetQualityLevel(level);
    SettingsStore::Main().SetInt(SavedKey::GraphicsQuality, QualitySettings::GetQualityLevel());
}

bool SavedQuality::Restore() {
    SettingsStore& store = SettingsStore::Main();
    // The open check (SavedState) has already dropped a value outside 0..5.
    if (!store.HasKey(SavedKey::GraphicsQuality)) return false;
    QualitySettings::SetQualityLevel(store.GetInt(SavedKey::GraphicsQuality));
    return true;
}
