#pragma once
// NavMeshSurface: marks walkable ground for the navigation mesh.
//
// At scene load (and on NavMesh::Bake) the static, solid colliders (no RigidBody, not
// triggers) on this object and its descendants whose layer is in layerMask are baked into
// the world's one navigation mesh: floors, ramps and obstacles alike (Recast keeps the
// surfaces an agent can stand on and cuts out what it cannot pass). With several surfaces
// in a scene, their geometry is baked together with the first surface's settings.

#include "engine/scene/Component.h"

namespace engine {

class NavMeshSurface : public Component {
    OVERTAKE_COMPONENT(NavMeshSurface)
public:
    float agentRadius = 0.5f;   ///< metres kept clear of walls
    float agentHeight = 2.0f;   ///< metres of headroom needed
    float maxSlope = 45.0f;     ///< steepest walkable ground, degrees
    float stepHeight = 0.4f;    ///< highest ledge an agent steps over, metres
    float cellSize = 0.0f;      ///< metres; 0 = agentRadius / 2
    float cellHeight = 0.0f;    ///< metres; 0 = cellSize / 2
    int layerMask = ~0;         ///< layers of the colliders baked
};

}  // namespace engine
