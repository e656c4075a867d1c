/*
 * Builds a pool of traffic cars from templates and keeps recycling them ahead of the player.
 * Initializing has to run first: it caches the lane x values that later moves draw from and fills
 * pooledObjects with one slot per template. AnimateObjects then sends cars that are out of range
 * through RePlace, which measures from the player. RePositionObjects is the separate jump for a
 * car that touches another, measured from the car itself.
 */
#include "game/world/TrafficPooling.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"

#include <cmath>

using namespace engine;

OVERTAKE_ENUM_NAMES(TrafficPooling::DayType, {{"day", 0}, {"night", 1}})

namespace {

void Lock(SceneObject& car) {
    if (RigidBody* body = car.GetComponent<RigidBody>()) body->constraints = TrafficPooling::RoadAxisLock;
}

}  // namespace

void TrafficPooling::Initializing() {
    World& world = *sceneObject().world();
    poolableCount = static_cast<int>(trafficCars.size());
    overlapJumps = 0;
    staticTrafficCarsSpawnLines = trafficCarsSpawnLines;

    // A missing marker keeps its entry at 0, so indices still match the marker list and that lane
    // lies at x 0.
    pos.assign(trafficCarsSpawnLines.size(), 0.0f);
    for (size_t k = 0; k < trafficCarsSpawnLines.size(); ++k)
        if (trafficCarsSpawnLines[k]) pos[k] = trafficCarsSpawnLines[k]->position().x;
    // RePositionObjects is called without a pool object, so it reads the lanes from this shared
    // copy.
    poss = pos;

    if (!player) Log::Error("TrafficPooling on ", sceneObject().Path(), ": Initializing without a player; the cars stay where they are made");
    if (trafficCarsSpawnLines.empty() && !trafficCars.empty())
        Log::Error("TrafficPooling on ", sceneObject().Path(), ": no lane markers (trafficCarsSpawnLines); the cars are not placed");

    pooledObjects.clear();
    pooledObjects.reserve(trafficCars.size());
    for (size_t i = 0; i < trafficCars.size(); ++i) {
        SceneObject* original = trafficCars[i].Get();
        if (!original) {
            Log::Error("TrafficPooling on ", sceneObject().Path(), ": trafficCars[", i, "] (\"", trafficCars[i].path,
                       "\") is no template; that pool slot stays empty");
            // The empty entry keeps slot i matched to trafficCars[i]; AnimateObjects skips it.
            pooledObjects.emplace_back();
            continue;
        }
        SceneObject* car = world.Instantiate(*original);
        Transform& t = car->transform();
        t.SetParent(&transform(), true);
        // Centres the car on the pool in x and z but keeps its height, which the placement below
        // keeps too.
        t.SetLocalPosition({0.0f, t.localPosition().y, 0.0f});
        pooledObjects.emplace_back(car);

        if (player && !trafficCarsSpawnLines.empty()) {
            // The upper bound of the integer draw is excluded, so three markers give lane 0, 1 or
            // 2.
            const int lane = Random::Range(0, static_cast<int>(trafficCarsSpawnLines.size()));
            Transform* marker = trafficCarsSpawnLines[static_cast<size_t>(lane)].Get();
            const float x = marker ? marker->position().x : 0.0f;
            const float ahead = static_cast<float>(Random::Range(FirstPlacementMin, ScaledFar(FirstPlacementMin, FirstPlacementMax)));
            t.SetPosition({x, t.position().y, player->position().z + ahead});
        }
        Lock(*car);  // the template's rotation is kept
    }
}

void TrafficPooling::AnimateObjects() {
    if (!player) return;  // before Initializing, or the player is gone
    const Vector3 p = player->position();
    // The smaller of the two counts keeps the index inside the pool.
    const int count = Mathf::Min(poolableCount, static_cast<int>(pooledObjects.size()));
    for (int i = 0; i < count; ++i) {
        SceneObject* car = pooledObjects[static_cast<size_t>(i)].Get();
        if (!car) continue;
        // Distance has no direction, so the first test also catches cars too far ahead. The second
        // looks at z alone: with the player at z 1000, a car at 979 is moved and one at 980 is not
        // behind far enough.
        const Vector3 c = car->transform().position();
        // Both tests strict: exactly `distance` away, or exactly 20 m behind, stays.
        if (Vector3::Distance(p, c) > distance || p.z - c.z > BehindLimit) RePlace(*car, p.z);
    }
}

void TrafficPooling::RePlace(SceneObject& car, float playerZ) {
    if (pos.empty()) return;
    const int lane = Random::Range(0, static_cast<int>(pos.size()));
    Transform& t = car.transform();
    const float ahead = static_cast<float>(Random::Range(PlacementMin, ScaledFar(PlacementMin, PlacementMax)));
    // The height is left alone here; a crashed car gets its lane height back from TrafficCarDriver
    // once dist passes the reset limit.
    t.SetPosition({pos[static_cast<size_t>(lane)], t.position().y, playerZ + ahead});
    t.SetRotation(Quaternion::Identity());
    Lock(car);  // also re-locks a car whose lock a crash released
}

void TrafficPooling::RePositionObjects(SceneObject& go) {
    ++overlapJumps;
    Transform& t = go.transform();
    // Comes before the lane check, so without lanes the car is still straightened but stays in
    // place.
    t.SetRotation(Quaternion::Identity());
    if (poss.empty()) return;
    const int lane = Random::Range(0, static_cast<int>(poss.size()));
    const Vector3 p = t.position();
    const float ahead = static_cast<float>(Random::Range(JumpMin, ScaledFar(JumpMin, JumpMax)));
    // Counted from the car's own z: at z 200 a draw of 120 puts it at 320.
    t.SetPosition({poss[static_cast<size_t>(lane)], p.y, p.z + ahead});
}

bool TrafficPooling::NearestLaneX(float x, float& laneX) const {
    bool found = false;
    for (const auto& marker : trafficCarsSpawnLines) {
        if (!marker) continue;
        const float lane = marker->position().x;
        // laneX is read only once a lane has been found, so the caller need not set it, and it
        // stays untouched when the result is false. On a tie the earlier marker wins: for x 0,
        // markers at -2 and 2 give -2.
        if (!found || std::fabs(lane - x) < std::fabs(laneX - x)) laneX = lane;
        found = true;
    }
    return found;
}

void TrafficPooling::Reflect(TypeBuilder<TrafficPooling>& t) {
    t.Field("_dayType", &TrafficPooling::_dayType);
    t.Field("player", &TrafficPooling::player);
    t.Field("trafficCars", &TrafficPooling::trafficCars);
    t.Field("trafficCarsSpawnLines", &TrafficPooling::trafficCarsSpawnLines);
    t.Field("distance", &TrafficPooling::distance);
    t.Field("pooledCount", &TrafficPooling::pooledCount);
    t.Message("Initializing", &TrafficPooling::Initializing);
}

OVERTAKE_REGISTER_COMPONENT(TrafficPooling)
