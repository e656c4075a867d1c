#pragma once
// What a component receives when a collision begins (Component::OnCollisionEnter).
//
// The Collision always describes the OTHER side of the contact, seen from the receiver:
// its collider, its body (null for a static collider) and its scene object (the body's
// object when the collider belongs to a body, else the collider's own object). Contacts are
// gathered during a physics step and delivered after it; pointers are valid during the call.

#include "engine/core/Vector.h"

#include <vector>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;            ///< world position of the contact (metres)
    Vector3 normal;           ///< unit normal, pointing from the other collider towards this one
    float separation = 0.0f;  ///< distance between the surfaces; negative while they overlap (metres)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;        ///< the other collider
    RigidBody* rigidbody = nullptr;      ///< the other collider's body; null when it is static
    SceneObject* sceneObject = nullptr;  ///< the other body's object, or the other collider's when static
    /// Receiver's velocity minus the other's at the moment of impact (before the contact is
    /// resolved), m/s. A static side counts as 0. Compare relativeVelocity.SqrMagnitude().
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  ///< the touching points of this collider pair in the step

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
