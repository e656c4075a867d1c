#pragma once
// Transform: the placement of a scene object in its parent's space (local) and in the world.
//
// Positions are metres, rotations quaternions (Euler read-backs in degrees in [0, 360)),
// scale is a per-axis factor. World values are cached and recomputed when the transform
// or one of its parents changes. Version() grows on every change of the world placement,
// which is how systems (physics) notice that code moved an object.
//
// A change stamps the transform itself and marks its subtree's caches stale, stopping at a
// child already stale (all below it is too): moving a car whose hundred visual parts nobody
// has read since its last move touches only the parts that were read. Version() is the
// newest stamp on the way to the root.

#include "engine/core/Quaternion.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform;

/// Told when a watched transform's world placement changes (it or a parent moved, scaled or
/// was re-parented): once, when its cached world placement turns stale. A watcher hears of
/// the next change only after the placement was read again (position(), rotation(),
/// lossyScale()), so it reads it when it handles the call. The call comes in the middle of a
/// move: record it, touch no transform.
class TransformWatch {
public:
    virtual void TransformMoved(Transform& t) = 0;

protected:
    ~TransformWatch() = default;
};

class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& sceneObject() const { return *owner_; }

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// Approximate world scale (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    // Placement in the parent's space.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // Axes of the object in world space.
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root). worldPositionStays keeps the world placement;
    /// otherwise the local values are kept and the world placement follows the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// Moves this transform to the end of its parent's children (drawn, and hit, after its siblings).
    void SetAsLastSibling();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Descendant by name path relative to this transform ("Wheels/FL"); nullptr when absent.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;

    // Movement.
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float angleDegrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDegrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.position(), worldUp); }

    // Conversions between own and world space.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Direction (rotation only, no scale).
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    /// Vector (rotation and scale, no translation).
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    uint64_t Version() const {
        uint64_t v = version_;
        for (const Transform* p = parent_; p; p = p->parent_) v = v < p->version_ ? p->version_ : v;
        return v;
    }
    /// The newest version handed to any transform: unchanged means nothing moved anywhere.
    static uint64_t LatestVersion();
    /// This transform's own stamp (its placement or parent changed), parents not included.
    uint64_t OwnVersion() const { return version_; }
    /// Grows whenever a transform is re-parented, re-ordered among its siblings, removed
    /// from its parent or destroyed: unchanged (with the same child counts) means every
    /// transform still has the children it had, in their order.
    static uint64_t HierarchyRevision();
    /// One watcher per transform (nullptr: none); see TransformWatch.
    void SetWatch(TransformWatch* watch) { watch_ = watch; }
    TransformWatch* watch() const { return watch_; }

private:
    friend class SceneObject;
    friend class Cloner;
    friend class SceneBuilder;
    /// Stamps this transform and marks the caches of its subtree stale.
    void MarkDirty();
    void MarkSubtreeStale();
    void UpdateWorld() const;
    void RemoveChild(Transform* child);
    void Kill();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();

    TransformWatch* watch_ = nullptr;  ///< beside dirty_: marking a subtree stale reads both
    mutable bool dirty_ = true;  ///< world cache stale; then so are the caches of all children
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
    uint64_t version_ = 1;  ///< stamp of the last change of this transform's own placement or parent
};

}  // namespace engine
