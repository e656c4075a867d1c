/*
 * Passes a button message or a direct StartAction call on to the platform layer and keeps no state
 * itself.
 */
#include "game/startup/StorageSettingsAction.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Platform.h"

void StorageSettingsAction::StartAction() { engine::Platform::OpenStorageSettings(); }

void StorageSettingsAction::Reflect(engine::TypeBuilder<StorageSettingsAction>& t) {
    t.Message("StartAction", &StorageSettingsAction::StartAction);
}

OVERTAKE_REGISTER_COMPONENT(StorageSettingsAction)
