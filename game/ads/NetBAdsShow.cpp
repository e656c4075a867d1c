/*
 * Exposes ShowAds by name as a message; the call has no effect.
 */
#include "game/ads/NetBAdsShow.h"

#include "engine/data/Reflect.h"

using namespace engine;

void NetBAdsShow::Reflect(TypeBuilder<NetBAdsShow>& t) { t.Message("ShowAds", &NetBAdsShow::ShowAds); }

OVERTAKE_REGISTER_COMPONENT(NetBAdsShow)
