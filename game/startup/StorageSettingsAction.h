#pragma once
// StorageSettingsAction: the platform action of the low-storage dialog. StartAction() opens the
// device's storage settings (on the desktop: the file manager at the game's data folder, see
// engine::Platform::OpenStorageSettings, which logs why when nothing could be opened).

#include "engine/scene/Component.h"

class StorageSettingsAction : public engine::Component {
    OVERTAKE_COMPONENT(StorageSettingsAction)
public:
    void StartAction();
};
