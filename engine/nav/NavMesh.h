#pragma once
// NavMesh: the current world's navigation mesh (baked from NavMeshSurface objects).

#include "engine/core/Vector.h"

#include <cstdint>
#include <vector>

namespace engine {

class NavMesh {
public:
    /// Bakes the mesh now from the scene's surfaces (scene loads do it by themselves);
    /// false (with a warning) when there is nothing walkable.
    static bool Bake();
    static bool HasMesh();
    /// Grows whenever any world's mesh is baked or dropped (see NavigationSystem::MeshVersion).
    static uint64_t Version();
    /// The nearest point of the mesh within maxDistance of a point.
    static bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh);
    /// The corners of the shortest way from one point to another along the mesh (both
    /// ends included); false when there is no way (corners then empty).
    static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
};

}  // namespace engine
