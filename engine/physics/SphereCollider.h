#pragma once
// SphereCollider: a sphere; the radius is scaled by the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    OVERTAKE_COMPONENT(SphereCollider)
public:
    ColliderSetting<float> radius = 0.5f;  ///< setting: metres

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    void LocalBox(Vector3& boxCenter, Vector3& halfSize) const override { boxCenter = {}; halfSize = {radius, radius, radius}; }
};

}  // namespace engine
