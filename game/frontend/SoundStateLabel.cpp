/*
 * Keeps a button's caption in step with the stored volume by reading it every frame.
 */
#include "game/frontend/SoundStateLabel.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/setup/SavedKeys.h"

void SoundStateLabel::Update() {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    // The key's presence is tested first because a volume never stored counts as on, while a
    // stored 0 means off.
    const bool on = !store.HasKey(SavedKey::PlayerVolume) || store.GetInt(SavedKey::PlayerVolume) != 0;
    const std::string caption = on ? "SOUND: ON" : "SOUND: OFF";
    if (engine::Text* label = GetComponentInChildren<engine::Text>(); label && label->text != caption) label->SetText(caption);
}

void SoundStateLabel::Reflect(engine::TypeBuilder<SoundStateLabel>&) {}

OVERTAKE_REGISTER_COMPONENT(SoundStateLabel)
