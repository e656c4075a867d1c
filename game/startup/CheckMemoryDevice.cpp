/*
 * Shows a low-storage dialog on a low-memory notice and holds the game paused while it is up.
 * Showing and hiding both pass through ShowDialogue, which keeps the dialog and the pause entry in
 * pause_ in step; OnDestroy releases an entry still held.
 */
#include "game/startup/CheckMemoryDevice.h"

#include "engine/app/Application.h"
#include "engine/app/ModalPause.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/startup/StorageSettingsAction.h"

using namespace engine;

void CheckMemoryDevice::Start() {
    // Keeps this object across scene loads, so it can still answer later notices.
    World::Require().DontDestroyOnLoad(&sceneObject());
}

void CheckMemoryDevice::OnLowMemory() {
    if (!NeverAsk) ShowDialogue(true);
}

void CheckMemoryDevice::OnApplicationFocus(bool hasFocus) {
    // Regaining focus closes the dialog, which OpenStorageSettings itself leaves open.
    if (hasFocus) ShowDialogue(false);
}

void CheckMemoryDevice::OpenStorageSettings() {
    if (auto* action = GetComponentInChildren<StorageSettingsAction>()) action->StartAction();
}

void CheckMemoryDevice::QuiteApplicationNow() { Application::Quit(); }

void CheckMemoryDevice::NeverAskAgain() {
    NeverAsk = true;
    ShowDialogue(false);
}

void CheckMemoryDevice::CancelDialogue() { ShowDialogue(false); }

void CheckMemoryDevice::OnDestroy() {
    // Gone with its dialog up (not when the world itself ends: its pause goes with it).
    if (pause_ == 0) return;
    if (World* world = World::Current())
        if (auto* pause = world->GetSystem<ModalPause>()) pause->Pop(pause_);
    pause_ = 0;
}

void CheckMemoryDevice::ShowDialogue(bool show) {
    // Without a dialog object no pause is taken either, so the game cannot wait on something the
    // player cannot see.
    if (!LowMemoryDialogue) return;
    LowMemoryDialogue->SetActive(show);
    // The game beneath waits while the dialog is up (a second notice keeps the one entry).
    ModalPause::Current().Track(show, pause_, PauseReason);
}

void CheckMemoryDevice::Reflect(TypeBuilder<CheckMemoryDevice>& t) {
    t.Field("LowMemoryDialogue", &CheckMemoryDevice::LowMemoryDialogue);
    // These strings are the names the methods are reached by, so renaming one breaks whatever
    // sends it.
    t.Message("OpenStorageSettings", &CheckMemoryDevice::OpenStorageSettings);
    t.Message("QuiteApplicationNow", &CheckMemoryDevice::QuiteApplicationNow);
    t.Message("NeverAskAgain", &CheckMemoryDevice::NeverAskAgain);
    t.Message("CancelDialogue", &CheckMemoryDevice::CancelDialogue);
}

OVERTAKE_REGISTER_COMPONENT(CheckMemoryDevice)
