#pragma once
// TrafficPooling: the highway's fixed set of traffic cars. Initializing (called once by the
// scene vehicle spawner after it has set `player`) creates one car per `trafficCars` entry as a
// child of this object, spread over the lanes 75..349 m ahead of the player. Every frame tick
// a car that is farther than `distance` from the player, or more than 20 m behind it, is put
// back into a random lane 75..499 m ahead, upright, facing +z, under the road-axis lock.
// Nothing is created or destroyed after Initializing: the endless traffic only moves cars.
//
// Axes: the road runs along world +z, lanes differ in world x (only the lane markers' x is
// read), y is height (a car keeps its own). The road-axis lock is RigidBody constraints 118
// (position x and y, rotation x, y and z frozen): a car moves along z only. A crash releases
// it (TrafficCarDriver); re-placing puts it back.
//
// `distance` must exceed the farthest placement (about 500 m plus the lane offset): a car
// placed beyond it is re-placed again on the next tick and never settles.
//
// The statics (`poss`, `staticTrafficCarsSpawnLines`, `poolableCount`) outlive the scene: they
// keep the last highway scene's values until the next Initializing.

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "game/setup/HighwayLanes.h"

#include <vector>

class TrafficPooling : public engine::Component, public HighwayLanes {
    OVERTAKE_COMPONENT(TrafficPooling)
public:
    enum class DayType { day = 0, night = 1 };

    static constexpr int RoadAxisLock = 118;       ///< RigidBody constraints: motion along z only
    static constexpr float BehindLimit = 20.0f;    ///< metres behind the player before a car is re-placed
    static constexpr int FirstPlacementMin = 75;   ///< metres ahead of the player, [min, max)
    static constexpr int FirstPlacementMax = 350;
    static constexpr int PlacementMin = 75;
    static constexpr int PlacementMax = 500;
    static constexpr int JumpMin = 50;             ///< RePositionObjects: metres ahead of the car itself
    static constexpr int JumpMax = 500;

    static inline engine::Ref<TrafficPooling> _Instance;
    static TrafficPooling* Instance() { return engine::SceneInstance(_Instance); }

    /// Lane x of each marker, published for RePositionObjects (same values as `pos`).
    static inline std::vector<float> poss;
    static inline std::vector<engine::Ref<engine::Transform>> staticTrafficCarsSpawnLines;
    /// Pool size and loop bound of the frame tick; the length of `trafficCars` after Initializing.
    static inline int poolableCount = 5;
    /// RePositionObjects calls since the last Initializing: how crowded the lanes are.
    static inline long long overlapJumps = 0;
    /// Stretches every placement window (its length past its near end) by this factor; 1 in the
    /// game. Benchmarks with more cars widen the window with the count to keep the density.
    static inline float placementScale = 1.0f;
    /// The far end of a placement window [near, far) stretched by `placementScale`.
    static int ScaledFar(int near, int far) {
        return near + static_cast<int>(static_cast<float>(far - near) * placementScale);
    }

    DayType _dayType = DayType::day;                  ///< scene setting; the pool does not read it
    engine::Ref<engine::Transform> player;            ///< the player vehicle, set by the spawner
    std::vector<engine::TemplateRef> trafficCars;     ///< one pooled car per entry, in order (setting)
    std::vector<engine::Ref<engine::Transform>> trafficCarsSpawnLines;  ///< lane markers (setting)
    std::vector<float> pos;                           ///< world x of each lane marker (run-time state)
    float distance = 10.0f;                           ///< metres: farther cars are re-placed (setting)
    int pooledCount = 0;                              ///< setting; not read
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;  ///< car i made from trafficCars[i]

    /// Creates and places the pool (once, from the spawner, before the first frame tick).
    void Initializing();
    /// Moves one traffic car 50..499 m ahead of where it is, into a random lane, upright. Called
    /// by a traffic car whose trigger overlaps another traffic car. The lock is not touched.
    static void RePositionObjects(engine::SceneObject& go);

    void Update() override { AnimateObjects(); }

    /// The lane markers' x nearest to x (the markers as they are now, so it answers before
    /// Initializing too).
    bool NearestLaneX(float x, float& laneX) const override;

private:
    /// Re-places every car that is too far away or too far behind (one distance test per car).
    void AnimateObjects();
    void RePlace(engine::SceneObject& car, float playerZ);
};
