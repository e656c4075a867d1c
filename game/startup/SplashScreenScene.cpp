/*
 * Schedules a delayed load of the main menu if the internet is reachable when the component
 * starts.
 */
#include "game/startup/SplashScreenScene.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Platform.h"
#include "game/setup/MessageNames.h"

void SplashScreenScene::Start() {
    // The connection is looked at once, here; one gained later schedules nothing in this
    // component.
    if (engine::Platform::IsInternetReachable()) Invoke(MessageName::LoadNextScene, HandOverSeconds);
}

void SplashScreenScene::LoadNextScene() { engine::SceneManager::LoadScene(1); }

void SplashScreenScene::Reflect(engine::TypeBuilder<SplashScreenScene>& t) {
    t.Message("LoadNextScene", &SplashScreenScene::LoadNextScene);
}

OVERTAKE_REGISTER_COMPONENT(SplashScreenScene)
