#pragma once
// BoxCollider: a box of the given size (metres in own axes, scaled by the object's scale).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    OVERTAKE_COMPONENT(BoxCollider)
public:
    ColliderSetting<Vector3> size = Vector3::One();  ///< setting: full edge lengths

    ColliderShape shape() const override { return ColliderShape::Box; }
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    void LocalBox(Vector3& boxCenter, Vector3& halfSize) const override { boxCenter = {}; halfSize = size.get() * 0.5f; }
};

}  // namespace engine
