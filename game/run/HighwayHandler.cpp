/*
 * Reaches the scene's shared near-miss settings through a cached reference and registers its layer
 * mask and clip list as scene data fields.
 */
#include "game/run/HighwayHandler.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"

using namespace engine;

HighwayHandler* HighwayHandler::Instance() { return engine::SceneInstance(_Instance); }

void HighwayHandler::Reflect(TypeBuilder<HighwayHandler>& t) {
    t.Field("trafficCarsLayer", &HighwayHandler::trafficCarsLayer);
    t.Field("nearMissClips", &HighwayHandler::nearMissClips);
}

OVERTAKE_REGISTER_COMPONENT(HighwayHandler)
