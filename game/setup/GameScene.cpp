/*
 * Registers the component with its two settings, and the names and numbers of their enum values,
 * which must match the header's.
 */
#include "game/setup/GameScene.h"

#include "engine/data/Reflect.h"

OVERTAKE_ENUM_NAMES(GameScene::GameType, {{"freeRoamMode", 0}, {"highwayMode", 1}, {"arenaMode", 2}})
OVERTAKE_ENUM_NAMES(GameScene::DayType, {{"day", 0}, {"night", 1}})

void GameScene::Reflect(engine::TypeBuilder<GameScene>& t) {
    t.Field("_gameType", &GameScene::_gameType);
    t.Field("_dayType", &GameScene::_dayType);
}

OVERTAKE_REGISTER_COMPONENT(GameScene)
