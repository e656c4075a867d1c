/*
 * Lists the surface's bake settings by name for reflection and registers the component type.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/data/Reflect.h"

namespace engine {

// NavigationSystem::Bake reads the fields when it runs, so a later change has no effect until the
// next bake.
void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("maxSlope", &NavMeshSurface::maxSlope)
        .Field("stepHeight", &NavMeshSurface::stepHeight)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("layerMask", &NavMeshSurface::layerMask);
}

OVERTAKE_REGISTER_COMPONENT(NavMeshSurface)

}  // namespace engine
