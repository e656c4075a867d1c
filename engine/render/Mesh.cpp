/*
 * Supplies meshes by asset name, from a model file or a built-in shape, and keeps their bounds and
 * ids. The loader registers itself during static initialisation.
 */
#include "engine/render/Mesh.h"

#include "engine/render/ModelFile.h"
#include "engine/render/detail/PrimitiveMeshes.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so meshes made on different threads get different ids; 0 is not handed out first.
std::atomic<uint64_t> g_nextMeshId{1};

[[maybe_unused]] const bool g_meshLoader = [] {
    Assets::SetLoader<Mesh>([](const std::string& name) -> std::shared_ptr<Asset> {
        if (ModelFile::Names(name)) return ModelFile::Load<Mesh>(name);
        return Mesh::BuildPrimitive(name);
    });
    return true;
}();
}  // namespace

Mesh::Mesh(std::string name) : Asset(std::move(name)), id_(g_nextMeshId++) {}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsCenter_ = boundsExtents_ = {};
        return;
    }
    // Starts from a real vertex, not zero, so a mesh away from its origin gets tight bounds.
    Vector3 lo = vertices[0].position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsExtents_ = (hi - lo) * 0.5f;
}

const std::vector<std::string>& Mesh::PrimitiveNames() {
    static const std::vector<std::string> names = {"Box", "Sphere", "Cylinder", "Capsule", "Wheel", "Plane", "Quad", "Cone"};
    return names;
}

std::shared_ptr<Mesh> Mesh::BuildPrimitive(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    if (!BuildPrimitiveMesh(name, mesh->vertices, mesh->indices)) return nullptr;
    mesh->RecalculateBounds();
    mesh->closed = name != "Plane" && name != "Quad";
    // The " far" names do not match this test, so the recursion stops after one level.
    if (name == "Sphere" || name == "Cylinder") mesh->far = BuildPrimitive(name + " far");
    return mesh;
}

}  // namespace engine
