#pragma once
// NavMeshAgent: an agent on the world's navigation mesh that plans a way to a destination
// and yields the velocity to follow it (Detour's crowd: path corridor, steering, avoidance).
//
// - Each physics step (after the rigid bodies moved) the agent is put where its transform
//   is; when the object was moved away from the agent (code, a parent car pushed by
//   physics) the agent follows the object, never the other way round. Then the crowd
//   updates and desiredVelocity() is ready for the next FixedUpdate.
// - updatePosition: the agent also moves its transform along the path (a walker). Off for
//   an agent that only steers something else (an AI car's navigator).
// - No navigation mesh, the agent off the mesh or no path to the destination: desired
//   velocity zero and one warning for that agent until it has a path again (off the mesh:
//   one warning in the agent's life, since an agent riding a car that jumps or falls leaves
//   the mesh again and again).
// - desiredVelocity() is in m/s, at most speed; it slows down near the destination and is
//   zero within stoppingDistance of it.
// - avoidancePriority (0 = most important .. 99) is kept for scene data; the crowd treats
//   all agents alike.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
    OVERTAKE_COMPONENT(NavMeshAgent)
public:
    // Settings.
    float radius = 0.5f;           ///< metres
    float height = 2.0f;           ///< metres
    float speed = 3.5f;            ///< m/s, the largest desired speed
    float acceleration = 8.0f;     ///< m/s², how fast the agent's own velocity follows the desired one
    float stoppingDistance = 0.0f; ///< metres from the destination where the agent stops
    int avoidancePriority = 50;
    bool updatePosition = true;

    ~NavMeshAgent() override;

    /// Plans a way to a point; false when there is no mesh or the point is not near it.
    bool SetDestination(Vector3 target);
    /// SetDestination for a point that moves every step (a car chased), without the answer:
    /// the plan looks the point up on the mesh anyway, so this asks the mesh nothing itself.
    void SetMovingDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();
    /// Puts the agent (and its transform) at a point of the mesh at once.
    bool Warp(Vector3 position);

    Vector3 desiredVelocity() const { return desiredVelocity_; }
    Vector3 velocity() const { return velocity_; }
    /// Where the crowd holds the agent (on the mesh).
    Vector3 nextPosition() const { return nextPosition_; }
    bool hasPath() const { return hasPath_; }
    bool isOnNavMesh() const { return onMesh_; }
    /// Metres along the path to the destination; infinity while unknown.
    float remainingDistance() const { return remainingDistance_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    // Run-time state kept by the navigation system.
    Vector3 destination_;
    bool hasDestination_ = false;
    bool destinationChanged_ = false;
    bool warpRequested_ = false;
    Vector3 warpTo_;
    Vector3 desiredVelocity_, velocity_, nextPosition_;
    bool hasPath_ = false;
    bool onMesh_ = false;
    float remainingDistance_ = 1e30f;
};

}  // namespace engine
