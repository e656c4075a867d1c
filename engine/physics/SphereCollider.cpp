#include "engine/physics/SphereCollider.h"

#include "engine/physics/ColliderSettingCodec.h"
#include "engine/physics/Primitives.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) { t.Inherit<Collider>().Field("radius", &SphereCollider::radius); }

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    // The sphere's radius follows the largest scale axis, not each axis: undo the per-axis
    // scale that AppendLocalTriangles applies.
    Vector3 s = transform().lossyScale();
    float r = radius * Mathf::Max(Mathf::Abs(s.x), Mathf::Max(Mathf::Abs(s.y), Mathf::Abs(s.z)));
    std::vector<Vector3> p;
    std::vector<int> t;
    primitives::Sphere(r, 8, 12, p, t);
    for (Vector3& v : p) v = {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
    AppendLocalTriangles(p, t, vertices, indices);
}

OVERTAKE_REGISTER_COMPONENT(SphereCollider)

}  // namespace engine
