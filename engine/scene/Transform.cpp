/*
 * Keeps the local placement as the source of truth and derives the world placement from it on
 * demand. Setters given world values convert them into the parent's space, write the local fields
 * and end in MarkDirty, which stamps a version and turns the cached world values of the subtree
 * stale. Readers go through UpdateWorld, which refreshes the parents first, so the cached world
 * fields may be used only after that call. The version and hierarchy counters are shared by all
 * transforms and are plain integers, so transforms must not be changed from two threads at once.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
// Starts at 1, the stamp of a new transform, so the first change gets 2 and counts as newer.
uint64_t g_versionCounter = 1;
uint64_t NextVersion() { return ++g_versionCounter; }
uint64_t g_hierarchyRevision = 0;
Vector3 Divide(Vector3 a, Vector3 b) {
    // An axis with scale 0 has no inverse; 0 is returned for it so that no infinity or NaN reaches
    // the local values.
    auto safe = [](float n, float d) { return d != 0.0f ? n / d : 0.0f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

uint64_t Transform::LatestVersion() { return g_versionCounter; }
uint64_t Transform::HierarchyRevision() { return g_hierarchyRevision; }

void Transform::Kill() {
    ++g_hierarchyRevision;
    MarkDead();
}

void Transform::MarkDirty() {
    version_ = NextVersion();
    // The stamp above is renewed on every change, but the walk is skipped when already stale,
    // since a stale transform has only stale descendants.
    if (!dirty_) MarkSubtreeStale();
}

// Sets the flag before the watcher is called and before descending. A stale child ends the walk on
// its branch.
void Transform::MarkSubtreeStale() {
    dirty_ = true;
    if (watch_) watch_->TransformMoved(*this);
    for (Transform* c : children_)
        if (!c->dirty_) c->MarkSubtreeStale();
}

// Recurses up to the nearest clean ancestor and fills the caches on the way back down. Normalizing
// the product keeps rounding errors from growing along a deep chain.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        // The parent's scale is applied before its rotation. With an unrotated parent at (10, 0,
        // 0) and scale 2, local (1, 0, 0) lands at (12, 0, 0).
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
    if (parent_) {
        parent_->UpdateWorld();
        // Undoes UpdateWorld's steps in reverse: translation, rotation, scale. For the parent at
        // (10, 0, 0) with scale 2, world (12, 0, 0) gives (2, 0, 0) and then local (1, 0, 0).
        localPosition_ = Divide(Quaternion::Inverse(parent_->worldRotation_) * (p - parent_->worldPosition_), parent_->worldScale_);
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    // SetPosition then SetRotation, with the children marked once (a wheel model and its
    // parts, each frame).
    if (parent_) {
        parent_->UpdateWorld();
        const Quaternion toLocal = Quaternion::Inverse(parent_->worldRotation_);
        localPosition_ = Divide(toLocal * (p - parent_->worldPosition_), parent_->worldScale_);
        localRotation_ = (toLocal * q).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.Normalized();
    }
    MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so parenting to itself is refused here too.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before the links change, while the old parent chain still defines the placement. The
    // read also cleans the cache, so MarkDirty below walks the subtree and reaches a watcher.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    ++g_hierarchyRevision;
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Divide(Quaternion::Inverse(parent_->rotation()) * (wp - parent_->position()), parent_->lossyScale());
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).Normalized();
            localScale_ = Divide(ws, parent_->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the world placement stays: the new parent may be stale, and the children of
    // a stale transform must be stale as well.
    MarkDirty();
    owner_->OnParentChanged();
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    parent_->RemoveChild(this);
    parent_->children_.push_back(this);
    // The placement is the same, but the new stamp lets code that compares versions notice the new
    // order.
    MarkDirty();
}

void Transform::RemoveChild(Transform* child) {
    // Counted here, so SetParent and SetAsLastSibling both report the removal.
    ++g_hierarchyRevision;
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// Walks one name per level: "Wheels/FL" looks for a child "Wheels", then for "FL" below it. The
// first child with a matching name is taken and its later namesakes are not tried, even if the
// rest of the path fails below it.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// True for the transform itself, false for a null ancestor.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::Translate(Vector3 delta, Space space) {
    // A Self delta is turned by the rotation but not scaled: at scale 2, moving by (1, 0, 0) still
    // covers one world unit.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDegrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDegrees) {
    Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    // The offset from the point is rotated first, then the orientation by the same turn, so the
    // object keeps facing the point as it did before.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation is left as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    // An axis with world scale 0 yields 0, as the original coordinate cannot be recovered.
    return Divide(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    UpdateWorld();
    return worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    UpdateWorld();
    return Divide(Quaternion::Inverse(worldRotation_) * world, worldScale_);
}

}  // namespace engine
