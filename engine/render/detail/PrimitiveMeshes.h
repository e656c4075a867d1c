#pragma once
// Geometry of the built-in primitive meshes (sizes in engine/render/Mesh.h).

#include "engine/render/Mesh.h"

#include <string>
#include <vector>

namespace engine {

/// Fills vertices and triangles of a primitive; false for an unknown name. "Sphere far" and
/// "Cylinder far" are the coarse stand-ins of the round ones (Mesh::far).
bool BuildPrimitiveMesh(const std::string& name, std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace engine
