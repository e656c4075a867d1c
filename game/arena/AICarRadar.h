#pragma once
// AICarRadar: the other cars round an arena AI car, seen from its candidate list rather than
// by rays (its own body would block a ray from its pivot): a car that is not its target ahead
// in its way gives a steering correction like an obstacle ray's, and a car right against its
// nose means it is pushing.

#include "engine/physics/RigidBody.h"

#include <vector>

namespace engine {
class Transform;
}

class AICarRadar {
public:
    static constexpr float SeeAngle = 25.0f;      ///< degrees either side of forward
    static constexpr float PushReach = 5.0f;      ///< metres pivot to pivot in front that count as a push
    static constexpr float PushHalfWidth = 1.8f;  ///< metres either side of the car's axis

    struct Result {
        float steer = 0.0f;    ///< away from the nearest car ahead that is not the target
        bool pushing = false;  ///< a car (the target or another) is against the nose
    };

    /// `range`: metres of sight (the tight ray's length).
    static Result Scan(const engine::Transform& car, const std::vector<engine::Ref<engine::RigidBody>>& cars,
                       const engine::Transform* target, float range);
};
