/*
 * Builds the box's surface in own axes from half its edge lengths, then leaves scale, rotation and
 * center offset to the base class, which appends the triangles in world space.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderSettingCodec.h"
#include "engine/physics/Primitives.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Inherit<Collider>().Field("size", &BoxCollider::size); }

void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    std::vector<Vector3> p;
    std::vector<int> t;
    primitives::Box(size.get() * 0.5f, p, t);
    AppendLocalTriangles(p, t, vertices, indices);
}

OVERTAKE_REGISTER_COMPONENT(BoxCollider)

}  // namespace engine
