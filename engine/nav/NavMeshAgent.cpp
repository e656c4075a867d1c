/*
 * Keeps an agent's wishes (destination, warp) as fields and registers it with the world's
 * NavigationSystem while enabled. The setters plan and move nothing themselves: the system's next
 * FixedStep reads the flags and writes velocity and path state back.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/data/Reflect.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshAgent::SetMovingDestination(Vector3 target) {
    // Repeating the same target raises no flag. A changed one is re-planned once it lies max(0.5
    // m, 5% of the way) from the planned one: with 40 m to go, after 2 m.
    if (!hasDestination_ || !(target == destination_)) destinationChanged_ = true;
    destination_ = target;
    hasDestination_ = true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    SetMovingDestination(target);
    NavigationSystem* nav = NavigationSystem::Of(sceneObject().world());
    // The destination stays set even when the answer is false.
    return nav && nav->HasMesh() && nav->NearMesh(target, 4.0f);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    desiredVelocity_ = {};
    hasPath_ = false;
    if (NavigationSystem* nav = NavigationSystem::Of(sceneObject().world())) nav->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavigationSystem* nav = NavigationSystem::Of(sceneObject().world());
    Vector3 onMesh;
    if (!nav || !nav->SamplePosition(position, 4.0f, onMesh)) return false;
    warpRequested_ = true;
    warpTo_ = onMesh;
    return true;
}

NavMeshAgent::~NavMeshAgent() {
    if (NavigationSystem* nav = NavigationSystem::Of(sceneObject().world())) nav->Remove(*this);
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* nav = NavigationSystem::Of(sceneObject().world())) nav->Add(*this);
}

void NavMeshAgent::OnDisable() {
    // hasDestination_ is kept, so an agent enabled again gets a new slot and plans to the same
    // place.
    if (NavigationSystem* nav = NavigationSystem::Of(sceneObject().world())) nav->Remove(*this);
    desiredVelocity_ = {};
    hasPath_ = false;
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("updatePosition", &NavMeshAgent::updatePosition);
}

OVERTAKE_REGISTER_COMPONENT(NavMeshAgent)

}  // namespace engine
