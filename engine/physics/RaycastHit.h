#pragma once
// The nearest hit of a ray (Physics::Raycast). Pointers stay valid until the hit objects
// are destroyed; use them in the same frame.

#include "engine/core/Vector.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point;            ///< world position of the hit (metres)
    Vector3 normal;           ///< unit surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;    ///< from the ray's origin to the point (metres)
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;      ///< the collider's body; null for a static collider
    SceneObject* sceneObject = nullptr;  ///< the body's object when there is a body, else the collider's

    Transform* transform() const;
};

}  // namespace engine
