#include "game/startup/OpenInternetCanvas.h"

#include "engine/data/Reflect.h"
#include "game/setup/SavedQuality.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"

using namespace engine;

void OpenInternetCanvas::Awake() {
    // The launch: the graphics level chosen in an earlier run applies from the first scene.
    SavedQuality::Restore();
    World& world = World::Require();
    world.DontDestroyOnLoad(&sceneObject());
    if (AddCallPrefab) world.DontDestroyOnLoad(AddCallPrefab.Get());
    if (ApplyConnection()) LoadNextSceneButton();
}

void OpenInternetCanvas::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (ApplyConnection()) LoadNextSceneButton();
}

bool OpenInternetCanvas::ApplyConnection() {
    const bool online = Platform::IsInternetReachable();
    // The two objects get opposite states from a single reading of the connection, so they cannot
    // disagree. Either may be unset and is then skipped.
    if (InternetCheckCanvas) InternetCheckCanvas->SetActive(!online);
    if (AddCallPrefab) AddCallPrefab->SetActive(online);
    return online;
}

void OpenInternetCanvas::LoadNextSceneButton() {
    // One hand-over at a time: this object outlives the first scene, so a second one would
    // load the main menu again under the player.
    if (SceneManager::GetActiveScene().buildIndex == 0 && !IsInvoking(MessageName::LoadNextScene))
        Invoke(MessageName::LoadNextScene, HandOverSeconds);
}

void OpenInternetCanvas::LoadNextScene() { SceneManager::LoadScene(1); }

void OpenInternetCanvas::HideInternetPanel() {
    if (InternetCheckCanvas) InternetCheckCanvas->SetActive(false);
}

void OpenInternetCanvas::Reflect(TypeBuilder<OpenInternetCanvas>& t) {
    t.Field("InternetCheckCanvas", &OpenInternetCanvas::InternetCheckCanvas);
    t.Field("AddCallPrefab", &OpenInternetCanvas::AddCallPrefab);
    t.Message("LoadNextSceneButton", &OpenInternetCanvas::LoadNextSceneButton);
    t.Message("LoadNextScene", &OpenInternetCanvas::LoadNextScene);
    t.Message("HideInternetPanel", &OpenInternetCanvas::HideInternetPanel);
}

OVERTAKE_REGISTER_COMPONENT(OpenInternetCanvas)
