/*
 * Static front to the current world's NavigationSystem, looked up anew in each call that needs it;
 * without a world or system those calls return false, while Version needs neither.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavigationSystem.h"

namespace engine {

namespace {
NavigationSystem* Current() { return NavigationSystem::Of(World::Current()); }
}  // namespace

bool NavMesh::Bake() {
    NavigationSystem* n = Current();
    return n && n->Bake();
}

bool NavMesh::HasMesh() {
    NavigationSystem* n = Current();
    return n && n->HasMesh();
}

uint64_t NavMesh::Version() { return NavigationSystem::MeshVersion(); }

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) {
    NavigationSystem* n = Current();
    return n && n->SamplePosition(point, maxDistance, onMesh);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    NavigationSystem* n = Current();
    // Cleared here too, so old corners do not survive when there is no system.
    corners.clear();
    return n && n->CalculatePath(from, to, corners);
}

}  // namespace engine
