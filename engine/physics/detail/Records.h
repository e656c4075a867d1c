#pragma once
// What the physics world keeps per registered body and collider (private to engine/physics).
//
// Every Bullet collision object's user pointer is its record; its user index says which
// kind (RecordKind). A body's solid colliders are children of its compound shape, in the
// order of BodyRecord::solids (a contact's or a ray's child index finds the collider).
// Static colliders and triggers have a collision object of their own; a trigger on a body
// follows the body.

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class WheelCollider;
}

namespace engine::detail {

struct BodyRecord;
class PhysicsWorld;

enum class RecordKind : int { Body = 1, Collider = 2 };

/// Everything a collider's Bullet shape depends on; a change means a rebuild.
struct ShapeKey {
    ColliderShape kind = ColliderShape::Box;
    bool trigger = false;
    std::array<float, 20> values{};  ///< shape sizes, scale, center and pose relative to the body
    uint64_t meshHash = 0;
    bool operator==(const ShapeKey&) const = default;
};

/// A Bullet shape with what it points into.
struct OwnedShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    float volume = 0.0f;  ///< m³, shares a body's mass among its colliders
};

/// A static collider (no body) watches its transform, so a sync visits only those that moved;
/// the colliders of one transform are chained behind the one its watch points to.
struct ColliderRecord final : TransformWatch {
    PhysicsWorld* owner = nullptr;
    uint32_t id = 0;                ///< unique for the world's life (contact pairs are keyed by it)
    Collider* collider = nullptr;   ///< null once unregistered (then dead)
    bool dead = false;
    BodyRecord* body = nullptr;     ///< the body it is part of (solid) or follows (trigger)
    bool trigger = false;
    OwnedShape shape;
    ShapeKey key;
    bool built = false;
    std::unique_ptr<btCollisionObject> object;  ///< own object: static colliders and triggers
    bool inWorld = false;
    int childIndex = -1;            ///< solid: index in the body's compound
    btTransform local;              ///< solid: pose relative to the body's centre of mass
    uint64_t version = 0;           ///< own object: transform version when last placed
    int layer = 0;
    /// The last key worked out (ShapeFactory::CurrentKey), with the transform versions of the
    /// collider and its body then: while neither moved, its scale and pose parts still hold.
    ShapeKey lastKey;
    bool lastKeyValid = false;
    uint64_t lastKeyVersion = 0, lastKeyBodyVersion = 0;
    const BodyRecord* lastKeyBody = nullptr;
    bool keyHolds = false;          ///< scratch of a write-back: lastKey was current before it
    /// lastKey equals `key` (the built shape's) while its scale and pose parts hold: a check
    /// then only compares the collider's settings with `key` (ShapeFactory::BuiltShapeHolds).
    bool lastKeyIsBuilt = false;

    Transform* watched = nullptr;        ///< static: the transform it watches
    ColliderRecord* nextWatch = nullptr;  ///< the next static collider of that transform
    bool moved = false;                  ///< static: in the world's list of moved statics

    int Layer() const;              ///< the layer the collision matrix uses (see Collider.h)
    /// Every static collider of the transform goes to its world's list of moved statics.
    void TransformMoved(Transform& t) override;
};

struct BodyRecord {
    PhysicsWorld* owner = nullptr;
    RigidBody* rb = nullptr;        ///< null once unregistered (then dead)
    bool dead = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    std::vector<WheelCollider*> wheels;
    bool inWorld = false;
    bool shapeDirty = true;
    bool massDirty = true;

    // Settings as last given to Bullet.
    float mass = -1.0f;
    Vector3 com;
    bool kinematic = false;
    int constraints = -1;
    float drag = -1.0f, angularDrag = -1.0f, dampingStep = 0.0f;
    bool useGravity = true;
    btVector3 gravity{0, 0, 0};
    bool continuous = false;
    float ccdThreshold = 0.0f;      ///< metres of motion per step above which shapes are swept
    float maxAngularVelocity = 7.0f;
    uint64_t version = 0;           ///< transform version after the last write-back or teleport
    int layer = 0;
    /// The rotation the last write-back gave the transform (valid while `written`): a setter
    /// marks the object's subtree, so a write-back skips an unchanged rotation.
    bool written = false;
    Quaternion writtenRotation;

    btVector3 impactVelocity{0, 0, 0};  ///< after this step's forces, before contacts were solved
    btTransform previous = btTransform::getIdentity();  ///< centre-of-mass pose one step ago (interpolation)
    bool hasPrevious = false;
    bool asleepWritten = false;
    bool kinematicMoved = false;  ///< MovePosition this step: write the transform after it

    /// Object pose for a centre-of-mass pose.
    btTransform ObjectPose(const btTransform& comPose) const;
    btTransform ComPose(Vector3 objectPosition, Quaternion objectRotation) const;
    bool IsDynamic() const { return !kinematic; }
};

inline ColliderRecord* AsCollider(const btCollisionObject* o) {
    return o && o->getUserIndex() == static_cast<int>(RecordKind::Collider) ? static_cast<ColliderRecord*>(o->getUserPointer()) : nullptr;
}
inline BodyRecord* AsBody(const btCollisionObject* o) {
    return o && o->getUserIndex() == static_cast<int>(RecordKind::Body) ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}
/// The collider behind a collision object and (for a body's compound) child index.
ColliderRecord* ResolveCollider(const btCollisionObject* o, int childIndex);

}  // namespace engine::detail
