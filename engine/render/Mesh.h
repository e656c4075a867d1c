#pragma once
// Mesh: triangles with normals and texture coordinates, shared by name as an asset.
//
// Built-in primitives, made on first use by name (Assets::Find<Mesh>("Box")), all centred on
// their origin unless said otherwise, sizes in metres before the object's scale:
//   "Box"      1 x 1 x 1
//   "Sphere"   diameter 1
//   "Cylinder" diameter 1, height 2 along y
//   "Capsule"  diameter 1, height 2 along y (hemispherical ends)
//   "Wheel"    diameter 1, width 0.4, axle along x (a car wheel scaled by its diameter)
//   "Plane"    10 x 10 in the xz plane, facing +y
//   "Quad"     1 x 1 in the xy plane, facing -z (towards a camera that looks along +z)
//   "Cone"     apex at the origin, opening along +z, length 1, base diameter 1 (light shafts)
// A model's meshes are named "Models/Hatch.glb/Body/0" (file, node, primitive: ModelFile.h).
// Code may build its own meshes and add them with Assets::Add.

#include "engine/core/Vector.h"
#include "engine/data/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    /// sRGB colour multiplied into the base colour (baked ambient occlusion of a model); the
    /// primitives are white. Drawn by the quality levels that shade beyond Lambert.
    uint8_t color[4] = {255, 255, 255, 255};
};

class Mesh : public Asset {
public:
    static const char* AssetKind() { return "mesh"; }
    explicit Mesh(std::string name);

    std::vector<MeshVertex> vertices;
    /// Triangles, three indices each, counter-clockwise seen from the side the normal faces.
    std::vector<uint32_t> indices;

    /// Recomputes the bounds; call (with MarkChanged) after editing vertices.
    void RecalculateBounds();
    /// Tells the renderer to upload the mesh again.
    void MarkChanged() { ++version_; }

    /// A coarser stand-in drawn in its place where the object shows less than farBelowPixels
    /// across on screen (the round primitives have one: half the segments); none = always
    /// this mesh. Far away the two look alike and the stand-in costs a quarter of the vertices.
    std::shared_ptr<Mesh> far;
    float farBelowPixels = 40.0f;
    /// Watertight: from outside, its back faces always lie behind its front faces, so the
    /// shadow pass leaves them out (the same depths, half the triangles). The primitives but
    /// "Plane" and "Quad" are; a mesh built in code is open unless it says so.
    bool closed = false;

    /// Local axis-aligned bounds: centre and half sizes.
    Vector3 boundsCenter() const { return boundsCenter_; }
    Vector3 boundsExtents() const { return boundsExtents_; }
    /// Unique over the program's life (GPU caches key on it, not on the address).
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    /// The names of the built-in primitives.
    static const std::vector<std::string>& PrimitiveNames();
    /// Builds a primitive by name; nullptr for an unknown name.
    static std::shared_ptr<Mesh> BuildPrimitive(const std::string& name);

private:
    Vector3 boundsCenter_;
    Vector3 boundsExtents_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
