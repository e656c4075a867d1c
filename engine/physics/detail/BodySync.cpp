// BodySync: settings, shapes and poses handed to Bullet before a step (or a query), and
// poses written back to the transforms after it.

#include "engine/physics/detail/BodySync.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/scene/SceneObject.h"

#include <cstring>

namespace engine::detail {

namespace {

btVector3 Factor(int constraints, int xBit) {
    return btVector3((constraints & xBit) ? 0.0f : 1.0f, (constraints & (xBit << 1)) ? 0.0f : 1.0f,
                     (constraints & (xBit << 2)) ? 0.0f : 1.0f);
}

/// Bullet damps by (1 - d)^dt per step; drag means max(0, 1 - drag × dt) per step.
float Damping(float drag, float dt) {
    if (drag <= 0.0f) return 0.0f;
    float perStep = 1.0f - drag * dt;
    if (perStep <= 0.0f) return 1.0f;
    return Mathf::Clamp(1.0f - Mathf::Pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

/// Own-object pose of a static collider or trigger: shape centre and rotation in the world.
btTransform OwnPose(const Collider& c) {
    const Transform& t = c.transform();
    Vector3 p = t.position() + t.rotation() * Vector3::Scale(c.center, t.lossyScale());
    return MakeTransform(p, t.rotation());
}

}  // namespace

// [SECTION] world membership

void BodySync::AddToWorld(BodyRecord& b) {
    if (b.inWorld) return;
    dynamics_.addRigidBody(b.body.get(), -1, -1);
    b.inWorld = true;
    b.body->setGravity(b.gravity);  // addRigidBody may have reset it
}

void BodySync::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    dynamics_.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// [SECTION] bodies

void BodySync::RebuildBody(BodyRecord& b) {
    bool wasIn = b.inWorld;
    RemoveFromWorld(b);  // Bullet caches shapes in its pair algorithms: swap shapes outside the world
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()) + 1);
    std::vector<ColliderRecord*> kept;
    for (ColliderRecord* c : b.solids) {
        if (!c->collider) continue;
        ShapeKey key = shapes_.CurrentKey(*c);
        if (!c->built || !(key == c->key)) {
            c->key = key;
            if (!shapes_.BuildShape(*c)) {
                c->built = false;
                c->childIndex = -1;
                continue;
            }
        }
        c->lastKeyIsBuilt = true;
        const auto& v = c->key.values;
        Vector3 rel{v[9], v[10], v[11]};
        Quaternion rr{v[12], v[13], v[14], v[15]};
        Vector3 scale{v[3], v[4], v[5]};
        Vector3 centre = rel + rr * Vector3::Scale(c->collider->center, scale) - b.rb->centerOfMass;
        c->local = MakeTransform(centre, rr);
        c->childIndex = static_cast<int>(kept.size());
        compound->addChildShape(c->local, c->shape.shape.get());
        kept.push_back(c);
    }
    b.solids = kept;
    // A body without solid colliders gets a tiny stand-in shape (Bullet needs bounds) that
    // touches nothing: no contact response, and no collider behind it for rays or contacts.
    static btSphereShape standIn(0.01f);
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (kept.empty()) {
        compound->addChildShape(btTransform::getIdentity(), &standIn);
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    b.body->setCollisionFlags(flags);
    b.compound = std::move(compound);
    b.body->setCollisionShape(b.compound.get());
    b.shapeDirty = false;
    b.massDirty = true;

    // Motion sweeps start when a step moves the body by half its thinnest half-extent.
    if (!kept.empty()) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        b.ccdThreshold = Mathf::Max(0.05f, 0.5f * Mathf::Min(half.x(), Mathf::Min(half.y(), half.z())));
    } else {
        b.ccdThreshold = 0.25f;
    }
    (void)wasIn;
    AddToWorld(b);
}

namespace {

void ApplyMass(BodyRecord& b, Vector3& pendingAngularImpulse) {
    RigidBody& rb = *b.rb;
    if (b.kinematic) {
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
        b.body->updateInertiaTensor();
        return;
    }
    float mass = Mathf::Max(rb.mass, 1e-4f);
    // Inertia about the centre of mass from the solid colliders, mass shared by volume.
    float volume = 0.0f;
    for (ColliderRecord* c : b.solids) volume += c->shape.volume;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (ColliderRecord* c : b.solids) {
        float share = volume > 0.0f ? c->shape.volume / volume : 1.0f / static_cast<float>(b.solids.size());
        float m = mass * share;
        btVector3 li(0, 0, 0);
        c->shape.shape->calculateLocalInertia(m, li);
        const btMatrix3x3& r = c->local.getBasis();
        btMatrix3x3 diag(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
        btMatrix3x3 rotated = r * diag * r.transpose();
        btVector3 d = c->local.getOrigin();
        btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d.dot(d) - d.y() * d.y(),
                          -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) inertia[i][j] += rotated[i][j] + m * shift[i][j];
    }
    btVector3 diagonal = b.solids.empty() ? btVector3(1, 1, 1) * (mass / 6.0f)
                                          : btVector3(inertia[0][0], inertia[1][1], inertia[2][2]);
    for (int i = 0; i < 3; ++i) diagonal[i] = Mathf::Max(diagonal[i], mass * 1e-4f);
    b.body->setMassProps(mass, diagonal);
    b.body->updateInertiaTensor();
    if (pendingAngularImpulse.SqrMagnitude() > 0.0f) {
        b.body->applyTorqueImpulse(ToBt(pendingAngularImpulse));
        pendingAngularImpulse = {};
    }
}

}  // namespace

void BodySync::SyncBodySettings(BodyRecord& b, float dt, Vector3 gravity) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;

    if (rb.isKinematic != b.kinematic || !b.inWorld) {
        bool wasIn = b.inWorld;
        RemoveFromWorld(b);
        b.kinematic = rb.isKinematic;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (!b.kinematic) body.activate(true);
        b.massDirty = true;
        if (wasIn && !b.shapeDirty) AddToWorld(b);
    }
    if (!(rb.centerOfMass == b.com)) {
        // Keep the object where it is while its centre of mass moves.
        btTransform objectPose = b.ObjectPose(body.getCenterOfMassTransform());
        b.com = rb.centerOfMass;
        body.setCenterOfMassTransform(objectPose * btTransform(btQuaternion::getIdentity(), ToBt(b.com)));
        b.shapeDirty = true;
    }
    if (rb.mass != b.mass) {
        b.mass = rb.mass;
        b.massDirty = true;
    }
    if (b.shapeDirty) RebuildBody(b);
    if (b.massDirty) {
        ApplyMass(b, rb.pending_.angularImpulse);
        b.massDirty = false;
    }
    AddToWorld(b);
    if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        body.setLinearFactor(Factor(b.constraints, FreezePositionX));
        body.setAngularFactor(Factor(b.constraints, FreezeRotationX));
        // Frozen axes hold still, whatever the velocity was.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        body.updateInertiaTensor();
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.dampingStep = dt;
        body.setDamping(Damping(b.drag, dt), Damping(b.angularDrag, dt));
    }
    btVector3 g = rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
    if (g != b.gravity) {
        b.gravity = g;
        body.setGravity(g);
    }
    b.continuous = rb.collisionDetectionMode != CollisionDetectionMode::Discrete;
    b.maxAngularVelocity = rb.maxAngularVelocity;
    int layer = rb.sceneObject().layer();
    if (layer != b.layer) {
        b.layer = layer;
        if (b.inWorld) dynamics_.refreshBroadphaseProxy(&body);
    }
}

void BodySync::SyncBodyPose(BodyRecord& b) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();
    RigidBody::Pending& p = rb.pending_;
    bool moved = t.Version() != b.version;
    if (!moved && !p.hasMove && !p.hasRotate) return;
    btTransform objectPose = b.ObjectPose(body.getCenterOfMassTransform());
    Vector3 pos = moved ? t.position() : FromBt(objectPose.getOrigin());
    Quaternion rot = moved ? t.rotation() : FromBt(objectPose.getRotation());
    if (p.hasMove) pos = p.movePosition;
    if (p.hasRotate) rot = p.moveRotation;
    p.hasMove = p.hasRotate = false;
    btTransform target = b.ComPose(pos, rot);
    if (b.kinematic) {
        // Bullet derives the kinematic velocity from the step's change of pose.
        body.setWorldTransform(target);
        b.kinematicMoved = !moved;  // a MovePosition: the transform follows after the step
    } else {
        body.setCenterOfMassTransform(target);
        body.activate(true);
    }
    if (b.inWorld) dynamics_.updateSingleAabb(&body);
    b.version = t.Version();
    b.written = false;
    b.hasPrevious = false;
}

// [SECTION] static colliders and triggers

void BodySync::SyncOwnObject(ColliderRecord& c) {
    const Collider& col = *c.collider;
    if (!shapes_.BuiltShapeHolds(c)) {
        if (c.inWorld) {
            dynamics_.removeCollisionObject(c.object.get());
            c.inWorld = false;
        }
        c.key = shapes_.CurrentKey(c);
        c.lastKeyIsBuilt = true;
        if (!shapes_.BuildShape(c)) return;
        c.object->setCollisionShape(c.shape.shape.get());
        c.version = 0;
    }
    uint64_t version = col.transform().Version();
    if (version != c.version) {
        c.object->setWorldTransform(OwnPose(col));
        c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
        c.version = version;
        if (c.inWorld) dynamics_.updateSingleAabb(c.object.get());
    }
    int layer = c.Layer();
    if (!c.inWorld) {
        c.layer = layer;
        dynamics_.addCollisionObject(c.object.get(), -1, -1);
        c.inWorld = true;
    } else if (layer != c.layer) {
        c.layer = layer;
        dynamics_.refreshBroadphaseProxy(c.object.get());
    }
    FollowBodySleep(c);
}

void BodySync::FollowBodySleep(ColliderRecord& c) {
    if (!c.body || !c.body->body) return;
    const bool awake = c.body->body->isActive();
    c.object->setActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
}

// [SECTION] sync and write-back

bool BodySync::MarkShapeChanges(const Colliders& colliders, bool settings) const {
    bool structureChanged = false;
    for (auto& c : colliders) {
        if (!c->collider) continue;
        if (c->object) {
            // A static collider or trigger whose trigger flag changed moves to another kind.
            if (c->collider->isTrigger != c->trigger) structureChanged = true;
            continue;
        }
        // A change of a body's solid collider (size, scale, offset, trigger flag) rebuilds the body.
        if (!c->body) continue;
        if (!settings && shapes_.PoseHolds(*c)) continue;
        if (c->collider->isTrigger) {
            structureChanged = true;
            continue;
        }
        if (!shapes_.BuiltShapeHolds(*c)) c->body->shapeDirty = true;
    }
    return structureChanged;
}

void BodySync::SyncBodies(const Bodies& bodies, float dt, Vector3 gravity, bool settings) {
    for (auto& b : bodies) {
        if (!b->rb) continue;
        // What a query sees of a body: its place in the world, its kind and shapes; mass,
        // drag, gravity, locks and layer reach Bullet with the step's hand-over.
        const bool queryCurrent = b->inWorld && !b->shapeDirty && b->rb->isKinematic == b->kinematic &&
                                  b->rb->centerOfMass == b->com;
        if (settings || !queryCurrent) SyncBodySettings(*b, dt, gravity);
        SyncBodyPose(*b);
    }
}

void BodySync::SyncOwnObjectIfStale(ColliderRecord& c, OwnObjects which) {
    if (!c.collider || !c.object) return;
    // Placed where its transform is now (its pose written at the version its key holds).
    if (which != OwnObjects::All && c.inWorld && c.version == c.lastKeyVersion && shapes_.PoseHolds(c)) {
        if (which == OwnObjects::MovedAndAsleep) FollowBodySleep(c);
        return;
    }
    SyncOwnObject(c);
}

void BodySync::SyncOwnObjects(const Colliders& colliders, OwnObjects which) {
    for (auto& c : colliders) SyncOwnObjectIfStale(*c, which);
}

void BodySync::SyncOwnObjects(std::span<ColliderRecord* const> colliders, OwnObjects which) {
    for (ColliderRecord* c : colliders) SyncOwnObjectIfStale(*c, which);
}

void BodySync::WriteBack(const Bodies& bodies) {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.rb || !b.inWorld) continue;
        if (b.kinematic) {
            if (!b.kinematicMoved) continue;
            b.kinematicMoved = false;
            btTransform pose = b.ObjectPose(b.body->getCenterOfMassTransform());
            WritePose(b, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            continue;
        }
        bool active = b.body->isActive();
        if (!active && b.asleepWritten) continue;  // a sleeping body's last pose is already written
        b.asleepWritten = !active;
        btTransform pose = b.ObjectPose(b.body->getCenterOfMassTransform());
        WritePose(b, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
}

namespace {
/// Bit for bit: a signed zero or a NaN is a change.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void BodySync::WritePose(BodyRecord& b, Vector3 position, Quaternion rotation) {
    Transform& t = b.rb->transform();
    // While nothing else touched the transform (nor a parent), SetRotation given the value it
    // was last given computes the same local rotation again: skip it (a car locked to the road
    // keeps its rotation). The position is written even when unchanged: the move hands the
    // body's triggers and kinematic parts to the broadphase again, as it always has, which
    // keeps the order in which Bullet finds pairs (and so every result) as it was.
    const uint64_t before = t.Version();
    const bool sameRotation = b.written && before == b.version && Same(rotation, b.writtenRotation);
    // Moving the body changes neither the scale of its colliders nor their pose relative to
    // it, so a key worked out since they last moved still holds after the move.
    auto keyHolds = [&](const ColliderRecord& c) {
        return c.collider && c.lastKeyValid && c.lastKeyBody == &b && c.lastKeyBodyVersion == before &&
               c.lastKeyVersion == c.collider->transform().Version();
    };
    for (ColliderRecord* c : b.solids) c->keyHolds = keyHolds(*c);
    for (ColliderRecord* c : b.triggers) c->keyHolds = keyHolds(*c);
    for (WheelCollider* w : b.wheels) {
        WheelCollider::Mount& m = w->mount_;
        m.holds = m.valid && m.body == &t && m.bodyVersion == before && m.wheelVersion == w->transform().Version();
    }
    t.SetPosition(position);
    if (!sameRotation) t.SetRotation(rotation);
    b.written = true;
    b.writtenRotation = rotation;
    b.version = t.Version();
    auto carry = [&](ColliderRecord* c) {
        if (!c->keyHolds) return;
        c->lastKeyVersion = c->collider->transform().Version();
        c->lastKeyBodyVersion = b.version;
    };
    for (ColliderRecord* c : b.solids) carry(c);
    for (ColliderRecord* c : b.triggers) carry(c);
    for (WheelCollider* w : b.wheels) {
        WheelCollider::Mount& m = w->mount_;
        if (!m.holds) continue;
        m.wheelVersion = w->transform().Version();
        m.bodyVersion = b.version;
    }
}

void BodySync::WriteInterpolatedPoses(const Bodies& bodies, float alpha, float stepLength) {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.rb || !b.inWorld || b.kinematic || b.rb->interpolation == RigidbodyInterpolation::None) continue;
        if (!b.hasPrevious) continue;
        const btTransform& now = b.body->getCenterOfMassTransform();
        btTransform shown;
        if (b.rb->interpolation == RigidbodyInterpolation::Interpolate) {
            shown.setOrigin(b.previous.getOrigin().lerp(now.getOrigin(), alpha));
            shown.setRotation(b.previous.getRotation().slerp(now.getRotation(), alpha));
        } else {
            shown = now;
            shown.setOrigin(now.getOrigin() + b.body->getLinearVelocity() * (alpha * stepLength));
        }
        btTransform pose = b.ObjectPose(shown);
        WritePose(b, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
}

}  // namespace engine::detail
