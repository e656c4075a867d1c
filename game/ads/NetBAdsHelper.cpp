/*
 * Registers two plain settings by name for the scene data; no behaviour runs here.
 */
#include "game/ads/NetBAdsHelper.h"

#include "engine/data/Reflect.h"

using namespace engine;

void NetBAdsHelper::Reflect(TypeBuilder<NetBAdsHelper>& t) {
    t.Field("gameId", &NetBAdsHelper::gameId);
    t.Field("enableTestMode", &NetBAdsHelper::enableTestMode);
}

OVERTAKE_REGISTER_COMPONENT(NetBAdsHelper)
