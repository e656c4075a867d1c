// Records: what the physics world keeps per body and collider — their layer, poses, and the
// collider behind a collision object.

#include "engine/physics/detail/Records.h"

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine::detail {

int ColliderRecord::Layer() const {
    // Once unregistered there is no collider left to ask, so the stored layer answers.
    if (!collider) return layer;
    // A solid takes its body's layer even when it sits on another object; a trigger keeps its own.
    if (body && !trigger && body->rb) return body->rb->sceneObject().layer();
    return collider->sceneObject().layer();
}

void ColliderRecord::TransformMoved(Transform&) {
    // nextWatch is read after StaticMoved returns, so that call must leave the chain intact.
    for (ColliderRecord* c = this; c; c = c->nextWatch) c->owner->StaticMoved(*c);
}

ColliderRecord* ResolveCollider(const btCollisionObject* o, int childIndex) {
    if (ColliderRecord* c = AsCollider(o)) return c;
    if (BodyRecord* b = AsBody(o)) {
        // With three solids, index 2 gives the last; -1 or 3 falls through to null.
        if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

btTransform BodyRecord::ObjectPose(const btTransform& comPose) const {
    // The offset goes on the right so it turns with the body: unrotated, com (0,1,0) and pose
    // (0,5,0) give (0,4,0).
    return comPose * btTransform(btQuaternion::getIdentity(), ToBt(-com));
}

btTransform BodyRecord::ComPose(Vector3 objectPosition, Quaternion objectRotation) const {
    // Undoes ObjectPose: (0,4,0) becomes (0,5,0) again.
    return MakeTransform(objectPosition, objectRotation) * btTransform(btQuaternion::getIdentity(), ToBt(com));
}

}  // namespace engine::detail
