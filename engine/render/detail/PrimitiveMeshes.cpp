/*
 * Generates the vertices and triangle indices of the built-in shapes, chosen by name. The caller's
 * vectors are wrapped in a Builder, and each shape appends to them through flat rectangles,
 * parametric grids and discs. All of these end in Triangle, which settles the winding from the
 * vertex normals, so a shape has to supply correct normals but need not care about corner order.
 * Parts such as a side and its cap share no vertices, which lets each keep its own normals at the
 * common edge.
 */
#include "engine/render/detail/PrimitiveMeshes.h"

#include "engine/core/Mathf.h"

#include <functional>

namespace engine {

namespace {

// Holds references only, so both vectors must outlive it. Indices count from the current vertex
// total, so geometry already in the vectors stays valid.
struct Builder {
    std::vector<MeshVertex>& v;
    std::vector<uint32_t>& i;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        v.push_back({p, n.Normalized(), uv});
        return static_cast<uint32_t>(v.size() - 1);
    }
    /// A triangle wound counter-clockwise as seen from the side its vertex normals face.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The length of this cross product is twice the triangle's area, and its direction shows
        // which way the current order winds.
        Vector3 face = Vector3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
        Vector3 normal = v[a].normal + v[b].normal + v[c].normal;
        if (face.SqrMagnitude() < 1e-14f) return;  // degenerate (a pole of a sphere)
        // Exchanging two corners reverses the winding. Box passes the same half-axes for two
        // opposite faces, so one of each pair arrives backwards and is turned here.
        if (Vector3::Dot(face, normal) < 0.0f) std::swap(b, c);
        i.insert(i.end(), {a, b, c});
    }
    // The corners must follow the outline in either direction, since the quad is split along the
    // diagonal from a to c.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    /// A flat rectangle: centre, the two half-axes, normal.
    void Rect(Vector3 center, Vector3 du, Vector3 dv, Vector3 n) {
        uint32_t a = Add(center - du - dv, n, {0, 0});
        uint32_t b = Add(center + du - dv, n, {1, 0});
        uint32_t c = Add(center + du + dv, n, {1, 1});
        uint32_t d = Add(center - du + dv, n, {0, 1});
        QuadFace(a, b, c, d);
    }
    /// A grid of (rows + 1) x (columns + 1) vertices from a parametric surface; surface(u, v)
    /// gives position and normal for u, v in [0, 1].
    void Grid(int columns, int rows, const std::function<void(float, float, Vector3&, Vector3&)>& surface) {
        uint32_t first = static_cast<uint32_t>(v.size());
        // Both loops include the end value. On a closed surface the last column repeats the first
        // one's positions with u = 1 instead of 0, so a texture does not run backwards across the
        // seam.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                float u = static_cast<float>(c) / static_cast<float>(columns);
                float t = static_cast<float>(r) / static_cast<float>(rows);
                Vector3 p, n;
                surface(u, t, p, n);
                Add(p, n, {u, t});
            }
        // Rows are stored one after another: with 10 columns a row has 11 vertices, so at(1, 2) is
        // first + 13.
        auto at = [&](int r, int c) { return first + static_cast<uint32_t>(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) QuadFace(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
    }
    /// A flat disc of radius r in the plane through centre, spanned by axes a and b, facing n.
    void Disc(Vector3 center, Vector3 a, Vector3 b, Vector3 n, float radius, int segments) {
        uint32_t mid = Add(center, n, {0.5f, 0.5f});
        uint32_t prev = 0;
        // The last pass repeats the first rim point to close the disc. With 24 segments that makes
        // 26 vertices, the centre included, and 24 triangles.
        for (int s = 0; s <= segments; ++s) {
            float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float ca = Mathf::Cos(angle), sa = Mathf::Sin(angle);
            uint32_t cur = Add(center + (a * ca + b * sa) * radius, n, {0.5f + 0.5f * ca, 0.5f + 0.5f * sa});
            if (s > 0) Triangle(mid, prev, cur);
            prev = cur;
        }
    }
};

constexpr int kRound = 24;      // segments around round shapes
constexpr int kRoundFar = 12;   // the same, for the stand-ins of things far away

// Each face gets its own four vertices, 24 in all, to keep the normals flat. For k = 1 the normal
// is Up and the face spans Forward and Right.
void Box(Builder& b) {
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int k = 0; k < 3; ++k)
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n = axes[k] * sign;
            b.Rect(n * 0.5f, axes[(k + 1) % 3] * 0.5f, axes[(k + 2) % 3] * 0.5f, n);
        }
}

// The unit direction from the centre serves as the normal and, scaled by the radius, as the
// position. A partial latitude range gives a cap: 0 to 90 is the upper half.
void Sphere(Builder& b, float radius, Vector3 offset, float latFrom, float latTo, int rings, int round = kRound) {
    b.Grid(round, rings, [&](float u, float t, Vector3& p, Vector3& n) {
        float lat = Mathf::Lerp(latFrom, latTo, t);  // -90 (bottom) .. 90 (top), degrees
        float lon = u * 2.0f * Mathf::PI;
        float cl = Mathf::Cos(lat * Mathf::Deg2Rad);
        n = {cl * Mathf::Cos(lon), Mathf::Sin(lat * Mathf::Deg2Rad), cl * Mathf::Sin(lon)};
        p = offset + n * radius;
    });
}

/// Side of a cylinder along `axis` (unit), from -half to +half, radius r.
void Tube(Builder& b, Vector3 axis, Vector3 a, Vector3 c, float half, float radius, int round) {
    // One row is enough because the side is straight. a and c must be unit vectors at right angles
    // to each other and to the axis, or the section is not a circle.
    b.Grid(round, 1, [&](float u, float t, Vector3& p, Vector3& n) {
        float angle = u * 2.0f * Mathf::PI;
        n = a * Mathf::Cos(angle) + c * Mathf::Sin(angle);
        p = n * radius + axis * Mathf::Lerp(-half, half, t);
    });
}

void Cylinder(Builder& b, Vector3 axis, Vector3 a, Vector3 c, float half, float radius, int round = kRound) {
    Tube(b, axis, a, c, half, radius, round);
    b.Disc(axis * half, a, c, axis, radius, round);
    b.Disc(axis * -half, a, c, -axis, radius, round);
}

// The half spheres sit at the tube's ends, at +0.5 and -0.5, so the total height is 2. Normals
// agree where they meet, which hides the joint although no vertices are shared.
void Capsule(Builder& b) {
    Tube(b, Vector3::Up(), Vector3::Right(), Vector3::Forward(), 0.5f, 0.5f, kRound);
    Sphere(b, 0.5f, {0, 0.5f, 0}, 0.0f, 90.0f, 6);
    Sphere(b, 0.5f, {0, -0.5f, 0}, -90.0f, 0.0f, 6);
}

void Plane(Builder& b) {
    b.Grid(10, 10, [](float u, float t, Vector3& p, Vector3& n) {
        p = {(u - 0.5f) * 10.0f, 0.0f, (t - 0.5f) * 10.0f};
        n = Vector3::Up();
    });
}

void Cone(Builder& b) {
    // Side normals lean back from the axis by the half-angle (atan 0.5).
    b.Grid(kRound, 1, [](float u, float t, Vector3& p, Vector3& n) {
        float angle = u * 2.0f * Mathf::PI;
        Vector3 radial{Mathf::Cos(angle), Mathf::Sin(angle), 0.0f};
        // The tip is at the origin, and the radius grows to 0.5 at t = 1. The first row collapses
        // into the tip, but each copy keeps the normal of its own direction.
        p = radial * (0.5f * t) + Vector3::Forward() * t;
        n = (radial + Vector3::Back() * 0.5f).Normalized();
    });
    b.Disc(Vector3::Forward(), Vector3::Right(), Vector3::Up(), Vector3::Forward(), 0.5f, kRound);
}

}  // namespace

// Names must match exactly; an unknown one leaves both vectors untouched. The half length doubles:
// a Cylinder is 2 long, a Wheel 0.4 wide.
bool BuildPrimitiveMesh(const std::string& name, std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
    Builder b{vertices, indices};
    if (name == "Box") Box(b);
    else if (name == "Sphere far") Sphere(b, 0.5f, {}, -90.0f, 90.0f, 6, kRoundFar);
    else if (name == "Cylinder far") Cylinder(b, Vector3::Up(), Vector3::Right(), Vector3::Forward(), 1.0f, 0.5f, kRoundFar);
    else if (name == "Sphere") Sphere(b, 0.5f, {}, -90.0f, 90.0f, 12);
    else if (name == "Cylinder") Cylinder(b, Vector3::Up(), Vector3::Right(), Vector3::Forward(), 1.0f, 0.5f);
    else if (name == "Capsule") Capsule(b);
    else if (name == "Wheel") Cylinder(b, Vector3::Right(), Vector3::Up(), Vector3::Forward(), 0.2f, 0.5f);
    else if (name == "Plane") Plane(b);
    else if (name == "Quad") b.Rect({}, Vector3::Right() * 0.5f, Vector3::Up() * 0.5f, Vector3::Back());
    else if (name == "Cone") Cone(b);
    else return false;
    return true;
}

}  // namespace engine
