/*
 * Ties a collider to its world's physics and does the placement that the shapes share. Enabling
 * and disabling add it to and remove it from the physics world, whose record then decides which
 * body it belongs to. Derived shapes supply a box and triangles in own axes, and the code here
 * scales, rotates and moves them into the world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/ColliderSettingCodec.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {
// Null when the world has no physics system; enabling and disabling then do nothing.
detail::PhysicsWorld* PhysicsOf(const Component& c) {
    PhysicsSystem* s = PhysicsSystem::Of(c.sceneObject().world());
    return s ? &s->impl() : nullptr;
}
}  // namespace

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Collider::~Collider() {
    // Goes through the record's owner, so a collider that is still registered can leave without
    // looking up its world during destruction.
    if (record_ && record_->owner) record_->owner->Remove(*this);
}

void Collider::OnEnable() {
    if (auto* w = PhysicsOf(*this)) w->Add(*this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsOf(*this)) w->Remove(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    // Once a record exists its answer is final, even when null (static); the walk up the parents
    // serves only colliders without one.
    if (record_) return record_->body ? record_->body->rb : nullptr;
    // Not simulated (yet): the nearest enabled body above.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->sceneObject().GetComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Vector3 Collider::WorldCenter() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * Vector3::Scale(center, t.lossyScale());
}

Bounds Collider::bounds() const {
    Vector3 boxCenter, half;
    LocalBox(boxCenter, half);
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Quaternion q = t.rotation();
    Vector3 c = WorldCenter() + q * Vector3::Scale(boxCenter, s);
    Vector3 h = Vector3::Scale(half, s);
    // Extent of a rotated box: sum of its axes' absolute projections.
    Vector3 ax = q * Vector3{h.x, 0, 0}, ay = q * Vector3{0, h.y, 0}, az = q * Vector3{0, 0, h.z};
    // A unit half size turned 45° about y reaches 0.707 + 0.707 = 1.414 along x and z. The
    // absolute values also absorb the negative half sizes that a mirroring scale gives.
    Vector3 e{Mathf::Abs(ax.x) + Mathf::Abs(ay.x) + Mathf::Abs(az.x), Mathf::Abs(ax.y) + Mathf::Abs(ay.y) + Mathf::Abs(az.y),
              Mathf::Abs(ax.z) + Mathf::Abs(ay.z) + Mathf::Abs(az.z)};
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

void Collider::AppendLocalTriangles(const std::vector<Vector3>& local, const std::vector<int>& localIndices,
                                    std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Quaternion q = t.rotation();
    Vector3 origin = WorldCenter();
    // Shifts the new indices past the vertices already in the list, so several colliders can share
    // it: after 8 vertices, local index 0 becomes 8.
    int base = static_cast<int>(vertices.size());
    for (const Vector3& p : local) vertices.push_back(origin + q * Vector3::Scale(p, s));
    // A mirroring scale turns the winding inside out.
    bool flip = s.x * s.y * s.z < 0.0f;
    for (size_t i = 0; i + 2 < localIndices.size(); i += 3) {
        indices.push_back(base + localIndices[i]);
        indices.push_back(base + localIndices[flip ? i + 2 : i + 1]);
        indices.push_back(base + localIndices[flip ? i + 1 : i + 2]);
    }
}

Transform* Collision::transform() const { return sceneObject ? &sceneObject->transform() : nullptr; }
Transform* RaycastHit::transform() const { return sceneObject ? &sceneObject->transform() : nullptr; }

OVERTAKE_REGISTER_COMPONENT(Collider)

}  // namespace engine
