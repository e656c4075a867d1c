#pragma once
// MeshCollider: a shape from a list of points (and triangles), or from a named mesh.
//
// - points / triangles: vertices in own axes (scaled by the object's scale) and, for a
//   non-convex mesh, triangle indices (three per triangle).
// - mesh: a mesh name used when points is empty. A mesh source registered by the render
//   layer (SetMeshSource) is asked first; the built-in primitives "Cube" (1 m), "Sphere"
//   (0.5 m radius), "Capsule" and "Cylinder" (0.5 m radius, 2 m tall, along y), "Plane"
//   (10 × 10 m, facing +y) and "Quad" (1 × 1 m, facing -z) answer otherwise.
// - convex: the convex hull of the points. A non-convex mesh is a triangle surface and can
//   only be static (or kinematic): on a dynamic body it is used as its hull, with a warning.

#include "engine/physics/Collider.h"

#include <functional>
#include <string>

namespace engine {

class MeshCollider final : public Collider {
    OVERTAKE_COMPONENT(MeshCollider)
public:
    /// Fills points and triangles for a mesh name; false when it does not know the name.
    using MeshSource = std::function<bool(const std::string& name, std::vector<Vector3>& points, std::vector<int>& triangles)>;

    ColliderSetting<bool> convex = false;          ///< setting
    ColliderSetting<std::string> mesh;             ///< setting: mesh name (see top)
    ColliderSetting<std::vector<Vector3>> points;  ///< setting: vertices in own axes (change in place with Edit())
    ColliderSetting<std::vector<int>> triangles;   ///< setting: indices into points, three per triangle

    ColliderShape shape() const override { return ColliderShape::Mesh; }
    /// The geometry this collider stands for (points, or the named mesh); false when empty.
    bool GetGeometry(std::vector<Vector3>& outPoints, std::vector<int>& outTriangles) const;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

    static void SetMeshSource(MeshSource source);
    /// The built-in primitive meshes by name; false for an unknown name.
    static bool Primitive(const std::string& name, std::vector<Vector3>& points, std::vector<int>& triangles);

protected:
    void LocalBox(Vector3& boxCenter, Vector3& halfSize) const override;
};

}  // namespace engine
