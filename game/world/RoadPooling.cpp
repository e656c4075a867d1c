/*
 * Moves road segments forward past the player and toggles their named children, so that a
 * segment's look follows from its place in the chain. Start dresses the segments where the scene
 * put them; later a segment is dressed again only when it jumps. The new position must be written
 * before ShowDesign runs, because the place is worked out from the segment's current z.
 */
#include "game/world/RoadPooling.h"

#include "engine/data/Reflect.h"

using namespace engine;

void RoadPooling::Start() {
    for (const Ref<Transform>& segment : road)
        if (segment) ShowDesign(*segment);
}

void RoadPooling::AnimateObjects() {
    if (!player) return;
    const float playerZ = player->position().z;
    for (const Ref<Transform>& segment : road) {
        if (!segment) continue;
        const Vector3 p = segment->position();
        if (playerZ - p.z > distance) {  // strict: exactly `distance` stays
            segment->SetPosition({p.x, p.y, p.z + Stride});
            ShowDesign(*segment);
        }
    }
}

int RoadPooling::DesignAt(int64_t place, int count) {
    if (count <= 0) return -1;
    if (place == 0) return 0;
    // The cast wraps modulo 2^32, so negative places hash as well, and the unsigned remainder
    // below stays within 0..count-1.
    uint32_t h = static_cast<uint32_t>(place) * 0x9E3779B1u;  // a golden-ratio step, then a full avalanche
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<int>(h % static_cast<uint32_t>(count));
}

void RoadPooling::ShowDesign(Transform& segment) const {
    if (designs.empty() || road.empty()) return;
    const float length = Stride / static_cast<float>(road.size());
    const float at = segment.position().z / length;
    // The cast truncates towards zero, so the half is added away from zero. With five segments the
    // length is 48.28: z 96.5 gives 1.9988 and place 2, z -96.5 gives place -2.
    const int64_t place = static_cast<int64_t>(at + (at < 0.0f ? -0.5f : 0.5f));  // nearest place
    const std::string& shown = designs[static_cast<size_t>(DesignAt(place, static_cast<int>(designs.size())))];
    for (int i = 0; i < segment.childCount(); ++i) {
        SceneObject& child = segment.GetChild(i)->sceneObject();
        bool isDesign = false;
        for (const std::string& name : designs) isDesign = isDesign || child.name() == name;
        // Children not named in designs keep their state.
        if (isDesign && child.activeSelf() != (child.name() == shown)) child.SetActive(child.name() == shown);
    }
}

void RoadPooling::Reflect(TypeBuilder<RoadPooling>& t) {
    t.Field("player", &RoadPooling::player);
    t.Field("road", &RoadPooling::road);
    t.Field("distance", &RoadPooling::distance);
    t.Field("pooledCount", &RoadPooling::pooledCount);
    t.Field("poolableCount", &RoadPooling::poolableCount);
    t.Field("designs", &RoadPooling::designs);
    t.Message("Initializing", &RoadPooling::Initializing);
}

OVERTAKE_REGISTER_COMPONENT(RoadPooling)
