/*
 * Steps each road segment that has fallen too far behind the player forward along z and leaves its
 * x and y alone; empty references are skipped.
 */
#include "game/world/RoadPooling.h"

#include "engine/data/Reflect.h"

using namespace engine;

void RoadPooling::AnimateObjects() {
    if (!player) return;
    const float playerZ = player->position().z;
    for (const Ref<Transform>& segment : road) {
        if (!segment) continue;
        const Vector3 p = segment->position();
        // With `distance` 1, a segment at z 0 stays while the player is at z 1 and goes to 241.4
        // once the player is past that.
        if (playerZ - p.z > distance) segment->SetPosition({p.x, p.y, p.z + Stride});  // strict: exactly `distance` stays
    }
}

void RoadPooling::Reflect(TypeBuilder<RoadPooling>& t) {
    t.Field("player", &RoadPooling::player);
    t.Field("road", &RoadPooling::road);
    t.Field("distance", &RoadPooling::distance);
    t.Field("pooledCount", &RoadPooling::pooledCount);
    t.Field("poolableCount", &RoadPooling::poolableCount);
    t.Message("Initializing", &RoadPooling::Initializing);
}

OVERTAKE_REGISTER_COMPONENT(RoadPooling)
