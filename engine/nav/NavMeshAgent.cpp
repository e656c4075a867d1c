#include "engine/nav/NavMeshAgent.h"

#include "engine/data/Reflect.h"

namespace engine {

// The agent's calls live with the navigation system (NavigationSystem.cpp), which owns the crowd.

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
