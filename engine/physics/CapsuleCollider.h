#pragma once
// CapsuleCollider: a capsule along one own axis. height is the full length including both
// caps (never less than 2 × radius).

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    OVERTAKE_COMPONENT(CapsuleCollider)
public:
    ColliderSetting<float> radius = 0.5f;  ///< setting: metres
    ColliderSetting<float> height = 2.0f;  ///< setting: metres, tip to tip
    ColliderSetting<int> direction = 1;    ///< setting: axis of the capsule, 0 = x, 1 = y, 2 = z

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    void LocalBox(Vector3& boxCenter, Vector3& halfSize) const override;
};

}  // namespace engine
