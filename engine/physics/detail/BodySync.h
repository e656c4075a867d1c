#pragma once
// BodySync: settings, shapes and poses handed to Bullet before a step (or a query), and
// poses written back to the transforms after it (private to engine/physics).

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"

#include <memory>
#include <span>
#include <vector>

namespace engine::detail {

class ShapeFactory;

/// Keeps Bullet's bodies and own collision objects in step with their components, and the
/// transforms with Bullet's bodies; owns no records, only its links to the Bullet world and
/// the shape factory.
class BodySync {
public:
    using Bodies = std::vector<std::unique_ptr<BodyRecord>>;
    using Colliders = std::vector<std::unique_ptr<ColliderRecord>>;
    /// What a sync of the static colliders and triggers looks at.
    enum class OwnObjects {
        Moved,           ///< a query's: those that moved (or are new)
        MovedAndAsleep,  ///< a step's while no setting was written: those that moved, and
                         ///< every trigger on a body takes its body's sleep
        All,             ///< shapes, settings, poses and layers of every one
    };

    BodySync(btDiscreteDynamicsWorld& dynamics, const ShapeFactory& shapes) : dynamics_(dynamics), shapes_(shapes) {}

    /// Marks the bodies whose solid colliders changed shape (size, scale, offset) for a
    /// rebuild; true when a collider changed kind (trigger flag), which the structure sync
    /// has to sort out first. `settings` false: only colliders that moved are looked at.
    bool MarkShapeChanges(const Colliders& colliders, bool settings) const;
    /// Settings (kind, mass, shapes, drag, gravity in m/s², layer) and code moves of every
    /// registered body; dt is the step length in seconds (drag per step). `settings` false (a
    /// query's hand-over): only what a ray sees (world membership, kind, shapes) and the moves.
    void SyncBodies(const Bodies& bodies, float dt, Vector3 gravity, bool settings);
    /// Shapes, poses and layers of static colliders and triggers (all, or of those that moved:
    /// the others' shapes and poses are current).
    void SyncOwnObjects(const Colliders& colliders, OwnObjects which);
    /// The same for a list of them (in the world's order of colliders).
    void SyncOwnObjects(std::span<ColliderRecord* const> colliders, OwnObjects which);
    /// The poses of the bodies Bullet moved, given to their transforms.
    void WriteBack(const Bodies& bodies);
    /// Interpolated or extrapolated poses for a frame `alpha` of a step of stepLength seconds.
    void WriteInterpolatedPoses(const Bodies& bodies, float alpha, float stepLength);

    void AddToWorld(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);

private:
    void SyncBodySettings(BodyRecord& b, float dt, Vector3 gravity);
    void RebuildBody(BodyRecord& b);
    void SyncBodyPose(BodyRecord& b);
    void SyncOwnObject(ColliderRecord& c);
    /// SyncOwnObject unless `which` looks only at what moved and c did not.
    void SyncOwnObjectIfStale(ColliderRecord& c, OwnObjects which);
    /// A trigger on a body is tested while its body is awake.
    static void FollowBodySleep(ColliderRecord& c);
    /// Gives the body's transform an object pose from Bullet, skipping what it already holds.
    void WritePose(BodyRecord& b, Vector3 position, Quaternion rotation);

    btDiscreteDynamicsWorld& dynamics_;
    const ShapeFactory& shapes_;
};

}  // namespace engine::detail
