#include "game/run/HighwayHandler.h"

#include "engine/data/Reflect.h"
#include "game/run/FindInScene.h"

using namespace engine;

HighwayHandler* HighwayHandler::Instance() { return SceneSingleton(_Instance); }

void HighwayHandler::Reflect(TypeBuilder<HighwayHandler>& t) {
    t.Field("trafficCarsLayer", &HighwayHandler::trafficCarsLayer);
    t.Field("nearMissClips", &HighwayHandler::nearMissClips);
}

OVERTAKE_REGISTER_COMPONENT(HighwayHandler)
