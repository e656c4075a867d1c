#pragma once
// AICarRadar: the other cars round an arena AI car, seen from its candidate list rather than
// by rays (its own body would block a ray from its pivot): a car that is not its target ahead
// in its way gives a steering correction like an obstacle ray's, a car right against its
// nose means it is pushing, and a car against it from any side that drives into it is pushing
// it (the push lasts as long as the contact, not just its first impact).

#include "engine/physics/RigidBody.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}
class AICarRadarPicture;

class AICarRadar {
public:
    static constexpr float SeeAngle = 25.0f;      ///< degrees either side of forward
    static constexpr float PushReach = 5.0f;      ///< metres pivot to pivot in front that count as a push
    static constexpr float PushHalfWidth = 1.8f;  ///< metres either side of the car's axis
    static constexpr float PushedReach = 5.5f;    ///< metres pivot to pivot (any side) of a car pushing this one
    static constexpr float PushedSpeed = 0.5f;    ///< m/s the other car must move toward this one (and not be outrun by more)

    struct Result {
        float steer = 0.0f;    ///< away from the nearest car ahead that is not the target
        bool pushing = false;  ///< a car (the target or another) is against the nose
        engine::RigidBody* pushedBy = nullptr;  ///< the nearest car against this one driving into it
    };

    /// `range`: metres of sight (the tight ray's length); `velocity`: the car's own, m/s.
    /// Every car of the list is looked at; of cars equally near, the first in the list counts.
    static Result Scan(const engine::Transform& car, engine::Vector3 velocity,
                       const std::vector<engine::Ref<engine::RigidBody>>& cars, const engine::Transform* target, float range);

    /// What one car's radar keeps between its scans: the picture it shares with the other
    /// radars of its world and where the cars of its list are in it.
    struct Sight {
        std::shared_ptr<AICarRadarPicture> picture;
        std::vector<const engine::RigidBody*> listed;  ///< the list's bodies when it was last mapped (null: none or gone)
        std::vector<int> indexOfSlot;                  ///< each slot's index in the list, -1 when not in it
    };
    /// The same result as the scan above, found through the shared picture: only the cars
    /// within this car's reach across x and z are measured (all of them for a car on its side or
    /// roof, whose sight along its up axis has no bound across x).
    static Result Scan(const engine::Transform& car, engine::Vector3 velocity,
                       const std::vector<engine::Ref<engine::RigidBody>>& cars, const engine::Transform* target, float range,
                       Sight& sight);
};
