#pragma once
// ShapeFactory: turns colliders into Bullet shapes and keeps their shape keys current
// (private to engine/physics).

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"

namespace engine::detail {

/// A part's pose relative to its body's object (unscaled metres along its axes), and with
/// `scale` its world scale. Composed from the local placements in between, so it stays
/// exactly the same while the body moves and wherever it is: a pose derived from world
/// placements changes in the last bits as the body moves (far from the origin, by
/// millimetres), and reading it makes the part's world placement current, which the next
/// move of the body has to mark stale again.
void RelativePose(const Transform& t, const Transform& body, Vector3& position, Quaternion& rotation, Vector3* scale = nullptr);

/// Builds a collider's Bullet shape from its settings, scale and pose on its body; owns no
/// state (a collider's keys live in its record).
class ShapeFactory {
public:
    ShapeKey MakeKey(const ColliderRecord& c) const;
    /// The settings' part of a key (shape sizes, trigger flag, center, mass centre, mesh).
    void FillSettingsKey(const ColliderRecord& c, ShapeKey& k) const;
    /// MakeKey, reusing the last key's scale and pose parts while neither the collider's nor
    /// its body's transform moved (a parked or static collider costs a few field reads).
    ShapeKey CurrentKey(ColliderRecord& c) const;
    /// Whether the collider's shape is built and CurrentKey(c) still equals its key. While
    /// the last key's scale and pose parts hold and equal the built key's, only the settings
    /// are compared, in place: a parked car's or a moving body's colliders cost a few reads.
    bool BuiltShapeHolds(ColliderRecord& c) const;
    /// Whether the settings' part of the built key (FillSettingsKey) still holds, compared
    /// field by field without building a key.
    bool SettingsHold(const ColliderRecord& c) const;
    /// For a collider whose key has no pose part (static, trigger, or on its body's own
    /// object) built from its last key: whether the scale and settings still hold after a
    /// move, the last key then kept at the current versions (no key is worked out).
    bool ScaleAloneHolds(ColliderRecord& c) const;
    /// Whether the shape is built from the last key and that key's scale and pose parts
    /// still hold (neither the collider's transform nor its body's moved since).
    bool PoseHolds(const ColliderRecord& c) const;
    /// Builds c.shape from c.key; false (nothing built) for a mesh without geometry or a wheel.
    bool BuildShape(ColliderRecord& c) const;
};

}  // namespace engine::detail
