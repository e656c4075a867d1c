/*
 * Builds the points and triangle indices of boxes, spheres, capsules and cylinders by appending to
 * the caller's two lists. Nothing is cleared, so several shapes can share one pair of lists: each
 * builder notes the point count on entry and offsets its indices by it. Spheres and capsules share
 * one ring builder and differ in ring count and in how far the two halves are pulled apart.
 */
#include "engine/physics/Primitives.h"

#include "engine/core/Mathf.h"

namespace engine::primitives {

void Box(Vector3 h, std::vector<Vector3>& p, std::vector<int>& t) {
    int base = static_cast<int>(p.size());
    // The bits of i pick the signs of x, y and z, so corner 5 (binary 101) is (h.x, -h.y, h.z).
    // The quads table depends on this numbering.
    for (int i = 0; i < 8; ++i) p.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Faces as corner quads (outward winding): -x, +x, -y, +y, -z, +z.
    static const int quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (auto& q : quads) {
        int a = base + q[0], b = base + q[1], c = base + q[2], d = base + q[3];
        t.insert(t.end(), {a, b, c, a, c, d});
    }
}

namespace {
/// Rings of points around y from the top (theta 0) to the bottom (theta pi), with the
/// y of each ring offset by shift(theta) (capsules).
void Lathe(float radius, int rings, int segments, float halfLength, std::vector<Vector3>& p, std::vector<int>& t) {
    int base = static_cast<int>(p.size());
    int half = rings / 2;
    for (int r = 0; r <= rings; ++r) {
        float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // The equator ring (r == half) moves up with the top half, so the band just below it spans
        // a capsule's straight part.
        float y = radius * Mathf::Cos(theta) + (r <= half ? halfLength : -halfLength);
        float ring = radius * Mathf::Sin(theta);
        for (int s = 0; s < segments; ++s) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            p.push_back({ring * Mathf::Cos(phi), y, ring * Mathf::Sin(phi)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo closes the ring without duplicate seam points: with 12 segments, s = 11
            // joins s = 0.
            int a = base + r * segments + s, b = base + r * segments + (s + 1) % segments;
            int c = a + segments, d = b + segments;
            t.insert(t.end(), {a, b, d, a, d, c});
        }
}
}  // namespace

void Sphere(float radius, int rings, int segments, std::vector<Vector3>& p, std::vector<int>& t) {
    Lathe(radius, rings, segments, 0.0f, p, t);
}

void Capsule(float radius, float halfLength, int segments, std::vector<Vector3>& p, std::vector<int>& t) {
    Lathe(radius, 8, segments, halfLength, p, t);
}

void Cylinder(float radius, float halfHeight, int segments, std::vector<Vector3>& p, std::vector<int>& t) {
    int base = static_cast<int>(p.size());
    for (int s = 0; s < segments; ++s) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        p.push_back({radius * Mathf::Cos(phi), halfHeight, radius * Mathf::Sin(phi)});
        p.push_back({radius * Mathf::Cos(phi), -halfHeight, radius * Mathf::Sin(phi)});
    }
    // Read before the centres are appended, so top is the upper centre and top + 1 the lower one;
    // 12 segments give base + 24.
    int top = static_cast<int>(p.size());
    p.push_back({0, halfHeight, 0});
    p.push_back({0, -halfHeight, 0});
    for (int s = 0; s < segments; ++s) {
        // Rim points alternate upper and lower, so a + 1 lies straight below a.
        int a = base + 2 * s, b = base + 2 * ((s + 1) % segments);
        t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});  // side
        t.insert(t.end(), {top, b, a});                     // top cap
        t.insert(t.end(), {top + 1, a + 1, b + 1});         // bottom cap
    }
}

}  // namespace engine::primitives
