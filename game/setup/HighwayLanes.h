#pragma once
// HighwayLanes: what the highway's world tells the rest of the game about its lanes. A
// component of the scene that is also a HighwayLanes (the traffic pool) answers; the run asks
// when it puts the player's car back on the road. Lanes differ in world x only.

#include "engine/scene/World.h"

class HighwayLanes {
public:
    virtual ~HighwayLanes() = default;

    /// World x of the lane nearest to x; false when there are no lanes.
    virtual bool NearestLaneX(float x, float& laneX) const = 0;

    /// The scene's lanes (the first answering component on an active object), or nullptr.
    static const HighwayLanes* Find(engine::World& world) {
        for (HighwayLanes* lanes : world.FindObjectsOfType<HighwayLanes>()) return lanes;
        return nullptr;
    }
};
