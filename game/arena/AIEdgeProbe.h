#pragma once
// AIEdgeProbe: whether there is floor where an arena AI car is about to be — one ray straight
// down from a point ahead of the car (behind it while it backs up), further ahead the faster
// it goes, against the floors and static obstacles. No floor there: the car is heading over
// an open edge.

namespace engine {
class Transform;
}

class AIEdgeProbe {
public:
    static constexpr float BaseReach = 2.8f;     ///< metres from the pivot to the probe at rest (past the bumper)
    static constexpr float LookAhead = 1.2f;     ///< seconds of travel added to the reach (a full stop takes about that)
    static constexpr float PushLookAhead = 0.25f; ///< seconds of travel while pushing a car (it brakes late)
    static constexpr float ProbeDepth = 3.0f;    ///< metres below the car's pivot the floor may be

    /// Floor under the point `BaseReach + LookAhead × speed` metres ahead (behind when
    /// `backwards`) along the car's flat heading; speed in m/s.
    static bool FloorAt(const engine::Transform& car, float speedMs, bool backwards, float lookAhead = LookAhead);
};
