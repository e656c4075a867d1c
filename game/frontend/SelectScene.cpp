/*
 * Forwards a scene name set in the scene data to MenuHandlerMainMenu when the OnClick message
 * arrives; without that menu the click is logged as an error and changes nothing.
 */
#include "game/frontend/SelectScene.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/frontend/MenuHandlerMainMenu.h"

void SelectScene::OnClick() {
    if (MenuHandlerMainMenu* menu = MenuHandlerMainMenu::Instance()) menu->SelectScene(sceneName);
    else engine::Log::Error("SelectScene on ", sceneObject().Path(), ": the scene has no MenuHandlerMainMenu");
}

void SelectScene::Reflect(engine::TypeBuilder<SelectScene>& t) {
    t.Field("sceneName", &SelectScene::sceneName);
    t.Message("OnClick", &SelectScene::OnClick);
}

OVERTAKE_REGISTER_COMPONENT(SelectScene)
