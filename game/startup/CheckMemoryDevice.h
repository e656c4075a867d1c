#pragma once
// CheckMemoryDevice: the low-storage watcher. Kept across scene loads from its first frame; at
// every low-memory notification of the platform (the engine tells started components) it
// shows its dialog, unless the player chose "never ask again" during this run of the app
// (NeverAsk lives in memory only). Returning to the app (focus gained, e.g. back from the
// storage settings) hides the dialog.
//
// The dialog's buttons: open the storage settings (the StorageSettingsAction on this object or
// below it), quit, never ask again, cancel. While the dialog is up the game beneath is paused
// (ModalPause); its dimmed backdrop takes the touches.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CheckMemoryDevice : public engine::Component {
    OVERTAKE_COMPONENT(CheckMemoryDevice)
public:
    engine::Ref<engine::SceneObject> LowMemoryDialogue;  ///< the dialog panel (setting)
    static inline bool NeverAsk = false;                 ///< until the app restarts

    void OpenStorageSettings();
    void QuiteApplicationNow();
    void NeverAskAgain();
    void CancelDialogue();

    void Start() override;
    void OnLowMemory() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    static constexpr const char* PauseReason = "low-storage dialog";
    void ShowDialogue(bool show);
    int pause_ = 0;  ///< the ModalPause entry while the dialog is up (run-time state)
};
