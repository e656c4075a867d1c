#pragma once
// AITargeting: where an arena AI car is heading — the candidate targets (the scene's free
// root bodies other than the car), the pick among those it can reach (the player's car by the
// driver's aggression, the others alike), the place it waits at when none can be reached, and
// the steering and throttle that follow the navigation agent's desired velocity.

#include "engine/core/Vector.h"
#include "engine/physics/RigidBody.h"

#include <string>
#include <vector>

namespace engine {
class NavMeshAgent;
class Transform;
class World;
}  // namespace engine

class AITargeting {
public:
    /// Metres a target may stand off the navigation mesh (horizontally) and still be reached.
    static constexpr float ReachSlack = 1.5f;

    /// The free root bodies of the world whose object is not named `carName`.
    static std::vector<engine::Ref<engine::RigidBody>> Candidates(engine::World& world, const std::string& carName);

    /// A target can be reached: its object is active and it stands on the navigation mesh
    /// (within ReachSlack; a car in the garage, falling or out is not).
    static bool Reachable(const engine::Transform& target);

    /// A reachable candidate's transform: the one tagged "Player" with chance `aggression`
    /// (when it is reachable), else any other reachable one alike (the player when it is the
    /// only one); nullptr (no draw) when none can be reached.
    static engine::Transform* Pick(const std::vector<engine::Ref<engine::RigidBody>>& candidates, float aggression);

    /// Where a car with nothing to reach waits: the point of the mesh nearest the world's origin
    /// (the arena's centre), or the car's own place when there is no mesh.
    static engine::Vector3 WaitingPoint(const engine::Transform& car);

    /// What one physics step of following asks of the car.
    struct Follow {
        float raySteer = 0.0f;    ///< the obstacle correction
        float minThrottle = 0.85f;
        float throttle = 1.0f;    ///< the largest motor input
        float steerLag = 0.05f;   ///< seconds: the steering's time constant
        float steerGain = 1.0f;   ///< factor of the desired velocity's sideways part
    };
    /// One physics step toward `destination`: the agent gets it and is put back at the car's
    /// origin; steer eases toward desired x × steerGain + ray steer (straight at the destination when the
    /// agent has no way); motor = clamp(desired z, minThrottle, 1) × throttle.
    static void Toward(engine::NavMeshAgent& agent, const engine::Transform& car, engine::Vector3 destination,
                       const Follow& how, float dt, float& steerInput, float& motorInput);
};
