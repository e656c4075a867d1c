/*
 * Recycles a fixed set of objects along the road instead of creating new ones as the player
 * drives. Initializing makes one object per template, and AnimateObjects then moves those out of
 * range ahead of the player again. Both take their lane from DrawLaneX and rely on slot i of
 * pooledObjects belonging to entry i of coins.
 */
#include "game/world/CoinsPooling.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

#include <algorithm>

using namespace engine;

bool CoinsPooling::DrawLaneX(float& x) const {
    if (trafficCarsSpawnLines.empty()) return false;
    // The upper bound is excluded, so three markers give lane 0, 1 or 2.
    const int lane = Random::Range(0, static_cast<int>(trafficCarsSpawnLines.size()));
    const Transform* marker = trafficCarsSpawnLines[static_cast<size_t>(lane)].Get();
    // A marker that is gone still counts as a successful draw and yields the centre, x = 0.
    x = marker ? marker->position().x : 0.0f;
    return true;
}

void CoinsPooling::Initializing() {
    World& world = *sceneObject().world();
    if (!player) Log::Error("CoinsPooling on ", sceneObject().Path(), ": Initializing without a player; the pickups stay where they are made");
    pooledObjects.clear();
    pooledObjects.reserve(coins.size());
    for (size_t i = 0; i < coins.size(); ++i) {
        SceneObject* original = coins[i].Get();
        if (!original) {
            Log::Error("CoinsPooling on ", sceneObject().Path(), ": coins[", i, "] (\"", coins[i].path,
                       "\") is no template; that pool slot stays empty");
            // The empty entry keeps later slots lined up with their templates; AnimateObjects
            // skips it.
            pooledObjects.emplace_back();
            continue;
        }
        SceneObject* coin = world.Instantiate(*original);
        Transform& t = coin->transform();
        t.SetParent(&transform(), true);
        t.SetLocalPosition(Vector3::Zero());
        float x = 0.0f;
        if (player && DrawLaneX(x)) {
            const float ahead = static_cast<float>(Random::Range(PlacementMin, PlacementMax));
            t.SetPosition({x, t.position().y, player->position().z + ahead});
        }
        pooledObjects.emplace_back(coin);
    }
}

void CoinsPooling::AnimateObjects() {
    if (!player) return;  // before Initializing, or the player is gone
    const Vector3 p = player->position();
    const size_t count = std::min(coins.size(), pooledObjects.size());
    for (size_t i = 0; i < count; ++i) {
        SceneObject* coin = pooledObjects[i].Get();
        if (!coin) continue;
        Transform& t = coin->transform();
        const Vector3 c = t.position();
        // Both tests strict: exactly `distance` away, or exactly 20 m behind, stays.
        if (!(Vector3::Distance(p, c) > distance || p.z - c.z > BehindLimit)) continue;
        float x = 0.0f;
        // A failed draw means there are no markers at all, so the remaining objects could not be
        // placed either.
        if (!DrawLaneX(x)) return;
        const float ahead = static_cast<float>(Random::Range(PlacementMin, PlacementMax));
        t.SetPosition({x, c.y, p.z + ahead});
        coin->SetActive(true);  // a collected pickup comes back here, and only here
    }
}

void CoinsPooling::Reflect(TypeBuilder<CoinsPooling>& t) {
    t.Field("player", &CoinsPooling::player);
    t.Field("coins", &CoinsPooling::coins);
    t.Field("trafficCarsSpawnLines", &CoinsPooling::trafficCarsSpawnLines);
    t.Field("poolableCount", &CoinsPooling::poolableCount);
    t.Field("distance", &CoinsPooling::distance);
    t.Message("Initializing", &CoinsPooling::Initializing);
}

OVERTAKE_REGISTER_COMPONENT(CoinsPooling)
