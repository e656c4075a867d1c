#pragma once
// AITargeting: where an arena AI car is heading — the candidate targets (the scene's free
// root bodies other than the car), the random pick among the active ones, and the steering
// and throttle that follow the navigation agent's desired velocity.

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
    /// The free root bodies of the world whose object is not named `carName`.
    static std::vector<engine::Ref<engine::RigidBody>> Candidates(engine::World& world, const std::string& carName);

    /// A random active body's transform, drawing until one turns up; nullptr (no draw) when
    /// none is active.
    static engine::Transform* Pick(const std::vector<engine::Ref<engine::RigidBody>>& candidates);

    /// One physics step toward `target`: the agent gets the destination and is put back at
    /// the car's origin; steer eases (20 × dt) toward desired x + ray steer (the opposite,
    /// at once, while reversing); motor = clamp(desired z, minThrottle, 1).
    static void Follow(engine::NavMeshAgent& agent, const engine::Transform& car, const engine::Transform& target,
                       float raySteer, bool reversing, float minThrottle, float dt, float& steerInput, float& motorInput);
};
