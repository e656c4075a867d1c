/*
 * Finds a mesh collider's geometry and derives its local box and world triangles from it. The
 * collider's own points come first, then the process-wide source asked by mesh name, then a
 * built-in primitive of that name. The triangles are the mesh itself or, when the collider is
 * convex or has no triangles, the faces of its convex hull.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/ColliderSettingCodec.h"
#include "engine/physics/Primitives.h"

#include <LinearMath/btConvexHullComputer.h>

namespace engine {

namespace {
// Built on first use, so it exists even if SetMeshSource is called during static initialisation.
MeshCollider::MeshSource& Source() {
    static MeshCollider::MeshSource source;
    return source;
}
}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Inherit<Collider>()
        .Field("convex", &MeshCollider::convex)
        .Field("mesh", &MeshCollider::mesh)
        .Field("points", &MeshCollider::points)
        .Field("triangles", &MeshCollider::triangles);
}

void MeshCollider::SetMeshSource(MeshSource source) { Source() = std::move(source); }

bool MeshCollider::Primitive(const std::string& name, std::vector<Vector3>& p, std::vector<int>& t) {
    p.clear();
    t.clear();
    if (name == "Cube") primitives::Box({0.5f, 0.5f, 0.5f}, p, t);
    else if (name == "Sphere") primitives::Sphere(0.5f, 8, 12, p, t);
    else if (name == "Capsule") primitives::Capsule(0.5f, 0.5f, 12, p, t);
    else if (name == "Cylinder") primitives::Cylinder(0.5f, 1.0f, 16, p, t);
    else if (name == "Plane") {
        // Wound to face +y: triangle 0, 2, 1 has edges (10, 0, 10) and (10, 0, 0), whose cross
        // product is (0, 100, 0).
        p = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        t = {0, 2, 1, 0, 3, 2};
    } else if (name == "Quad") {
        // The same index order makes this one face -z.
        p = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        t = {0, 2, 1, 0, 3, 2};
    } else {
        return false;
    }
    return true;
}

bool MeshCollider::GetGeometry(std::vector<Vector3>& outPoints, std::vector<int>& outTriangles) const {
    outPoints.clear();
    outTriangles.clear();
    // Own points win even without triangles, which leaves AppendWorldTriangles to build the hull.
    if (!points->empty()) {
        outPoints = points;
        outTriangles = triangles;
        return true;
    }
    if (mesh->empty()) return false;
    // A source that fails or yields no points falls through to the primitives; Primitive clears
    // whatever it left behind.
    if (Source() && Source()(mesh, outPoints, outTriangles) && !outPoints.empty()) return true;
    return Primitive(mesh, outPoints, outTriangles);
}

void MeshCollider::LocalBox(Vector3& boxCenter, Vector3& halfSize) const {
    std::vector<Vector3> p;
    std::vector<int> t;
    boxCenter = {};
    halfSize = {};
    // Without geometry the box stays at zero size on the shape's centre.
    if (!GetGeometry(p, t) || p.empty()) return;
    Vector3 lo = p.front(), hi = p.front();
    for (const Vector3& v : p) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    boxCenter = (lo + hi) * 0.5f;
    halfSize = (hi - lo) * 0.5f;
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    std::vector<Vector3> p;
    std::vector<int> t;
    if (!GetGeometry(p, t)) return;
    if (!convex && t.size() >= 3) {
        AppendLocalTriangles(p, t, vertices, indices);
        return;
    }
    // The hull's faces, fanned into triangles.
    std::vector<float> coords;
    for (const Vector3& v : p) coords.insert(coords.end(), {v.x, v.y, v.z});
    btConvexHullComputer hull;
    if (hull.compute(coords.data(), 3 * sizeof(float), static_cast<int>(p.size()), 0.0f, 0.0f) < 0) return;
    std::vector<Vector3> hp;
    for (int i = 0; i < hull.vertices.size(); ++i) hp.push_back({hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()});
    std::vector<int> ht;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        int a = first->getSourceVertex();
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        // Walks the face until an edge returns to a: corners a, b, c, d give (a, b, c) and (a, c,
        // d), and the edge from d to a ends the loop.
        while (e->getTargetVertex() != a) {
            int b = e->getSourceVertex(), c = e->getTargetVertex();
            ht.insert(ht.end(), {a, b, c});
            e = e->getNextEdgeOfFace();
        }
    }
    AppendLocalTriangles(hp, ht, vertices, indices);
}

OVERTAKE_REGISTER_COMPONENT(MeshCollider)

}  // namespace engine
