/*
 * Describes the capsule as if it stood along y, both for its local box and for its triangles, then
 * swaps axes to lay it along the chosen one.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ColliderSettingCodec.h"
#include "engine/physics/Primitives.h"

namespace engine {

namespace {
/// Maps a capsule built along y onto the collider's axis.
Vector3 AlongAxis(Vector3 v, int direction) {
    if (direction == 0) return {v.y, v.x, v.z};
    if (direction == 2) return {v.x, v.z, v.y};
    // A direction other than 0 or 2 counts as y.
    return v;
}
}  // namespace

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::LocalBox(Vector3& boxCenter, Vector3& halfSize) const {
    boxCenter = {};
    // Keeps the caps inside the box when height is below 2 × radius: radius 0.5 with height 0.6
    // still gives 0.5.
    float halfLength = Mathf::Max(height * 0.5f, radius);
    halfSize = AlongAxis({radius, halfLength, radius}, direction);
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    std::vector<Vector3> p;
    std::vector<int> t;
    // Passes half the straight part between the caps: height 2 and radius 0.5 give 1 - 0.5 = 0.5.
    primitives::Capsule(radius, Mathf::Max(0.0f, height * 0.5f - radius), 12, p, t);
    for (Vector3& v : p) v = AlongAxis(v, direction);
    if (direction == 0 || direction == 2)  // swapping two axes mirrors: restore the winding
        for (size_t i = 0; i + 2 < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
    AppendLocalTriangles(p, t, vertices, indices);
}

OVERTAKE_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace engine
