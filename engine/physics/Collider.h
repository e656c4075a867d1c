#pragma once
// Collider: the shape of a scene object for contacts, triggers and raycasts (base of
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and WheelCollider).
//
// - A collider belongs to the nearest enabled RigidBody on its object or an ancestor (its
//   attachedRigidbody) and moves with it; with none it is static.
// - isTrigger: no contact response; it reports OnTriggerEnter/Stay/Exit instead.
// - Settings are ColliderSetting fields: read and assigned as plain values, every write
//   counted (see ColliderSetting.h), so the step re-reads them only after a write.
// - Sizes are in the object's own axes and scaled by its world scale; center offsets the
//   shape from the object's origin (own axes, scaled).
// - Callbacks go to the components of the collider's object and, when different, of its
//   body's object (see PhysicsSystem.h for the order and the rules).
// - The layer used for the collision matrix is the collider object's layer for static
//   colliders and triggers, and the body object's layer for a body's solid colliders.
//   Raycast layer masks test each collider's own object layer.

#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderSetting.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class RigidBody;

namespace detail {
struct ColliderRecord;
class PhysicsWorld;
}

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Wheel };

class Collider : public Component {
    OVERTAKE_COMPONENT(Collider)
public:
    ColliderSetting<bool> isTrigger = false;  ///< setting: report overlaps instead of colliding
    ColliderSetting<Vector3> center;          ///< setting: shape offset in own axes (metres, scaled)

    ~Collider() override;

    virtual ColliderShape shape() const = 0;
    /// The body this collider moves with; nullptr when static.
    RigidBody* attachedRigidbody() const;
    /// World-space box around the shape.
    Bounds bounds() const;
    /// Appends the surface as world-space triangles (navigation bake, debugging). Indices
    /// are into the vertices list; Cross(b - a, c - a) of a triangle points out of the shape.
    virtual void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Shape box in own axes before scaling, relative to the center offset.
    virtual void LocalBox(Vector3& boxCenter, Vector3& halfSize) const = 0;
    /// World position of the shape centre (origin + rotation * (center scaled)).
    Vector3 WorldCenter() const;
    /// Appends a triangle list given in own axes relative to the shape centre (scaled here).
    void AppendLocalTriangles(const std::vector<Vector3>& local, const std::vector<int>& localIndices,
                              std::vector<Vector3>& vertices, std::vector<int>& indices) const;

private:
    friend class detail::PhysicsWorld;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
