// ShapeFactory: colliders turned into Bullet shapes (sizes, scale, pose on the body).

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cstring>
#include <functional>

namespace engine::detail {

namespace {

// Reduces a collider to a flat key of numbers and builds the Bullet shape for that key.
// BuiltShapeHolds tests a built shape from cheapest to dearest: transform versions with settings
// compared in place, then scale alone, and last a key from CurrentKey compared whole. BuildShape
// works from c.key, so the key must be stored there before the call. The last key, the versions it
// was taken at and the flag tying it to the built shape live in the ColliderRecord, which the
// const methods taking a non-const record update.
constexpr float kMinSize = 0.001f;

Vector3 Abs(Vector3 v) { return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)}; }
float MaxAbs(Vector3 v) { return Mathf::Max(Mathf::Abs(v.x), Mathf::Max(Mathf::Abs(v.y), Mathf::Abs(v.z))); }

// Covers the mesh name, the convex flag and the collider's own points and triangles, so a change
// to any of them gives a different hash, barring a collision. The cost grows with the point and
// triangle counts, and SettingsHold pays it at each check of a mesh collider.
uint64_t HashMesh(const MeshCollider& m) {
    uint64_t h = std::hash<std::string>()(m.mesh) ^ (m.convex ? 0x9e3779b97f4a7c15ull : 0);
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    // Mixing in the count first marks where the points end and the triangle indices begin.
    mix(m.points->size());
    for (const Vector3& p : m.points.get()) {
        uint32_t bits[3];
        static_assert(sizeof(bits) == sizeof(float) * 3);
        // The components are copied one by one as raw bits, so the hash doesn't depend on the
        // layout of Vector3. Equality is bitwise here: 0.0 and -0.0 hash differently, though they
        // compare equal as floats.
        std::memcpy(bits, &p.x, sizeof(float));
        std::memcpy(bits + 1, &p.y, sizeof(float));
        std::memcpy(bits + 2, &p.z, sizeof(float));
        mix(bits[0]);
        mix(bits[1]);
        mix(bits[2]);
    }
    for (int t : m.triangles.get()) mix(static_cast<uint64_t>(t));
    return h;
}

}  // namespace

void RelativePose(const Transform& t, const Transform& body, Vector3& position, Quaternion& rotation, Vector3* scale) {
    Vector3 p;
    Quaternion r = Quaternion::Identity();
    Vector3 s = Vector3::One();
    const Transform* node = &t;
    for (; node && node != &body; node = node->parent()) {
        // p is always in the space of the node's parent after this line. A part at (1,0,0) under a
        // node at (0,0,3) with scale 2 and no rotation becomes (2,0,0) + (0,0,3) = (2,0,3).
        p = node->localPosition() + node->localRotation() * Vector3::Scale(node->localScale(), p);
        r = node->localRotation() * r;
        s = Vector3::Scale(node->localScale(), s);
    }
    // The walk stopped at the body, so the pose is purely local. The body's own scale is still
    // missing, since the loop ends before applying it; its position and rotation stay out on
    // purpose. With t the body itself, the loop never runs and the result is zero offset and
    // identity rotation.
    if (node == &body) {
        const Vector3 bodyScale = body.lossyScale();
        position = Vector3::Scale(bodyScale, p);
        rotation = r.Normalized();
        if (scale) *scale = Vector3::Scale(bodyScale, s);
        return;
    }
    // Not below the body's object: from the world placements.
    const Quaternion inv = Quaternion::Inverse(body.rotation());
    position = inv * (t.position() - body.position());
    rotation = (inv * t.rotation()).Normalized();
    if (scale) *scale = t.lossyScale();
}

// Writes slots 0-2 (sizes), 6-8 (center) and 16-18 (mass centre), and leaves 3-5 (scale) and 9-15
// (pose) alone. CurrentKey relies on that to refresh a key in place. A setting added here needs
// its comparison in SettingsHold too.
void ShapeFactory::FillSettingsKey(const ColliderRecord& c, ShapeKey& k) const {
    const Collider& col = *c.collider;
    k.kind = col.shape();
    k.trigger = col.isTrigger;
    auto& v = k.values;
    // A sphere fills only the first slot and a mesh or wheel none, so the rest must be cleared for
    // equal settings to give equal keys.
    v[0] = v[1] = v[2] = 0.0f;
    k.meshHash = 0;
    switch (k.kind) {
        case ColliderShape::Box: {
            Vector3 s = static_cast<const BoxCollider&>(col).size;
            v[0] = s.x, v[1] = s.y, v[2] = s.z;
            break;
        }
        case ColliderShape::Sphere: v[0] = static_cast<const SphereCollider&>(col).radius; break;
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(col);
            v[0] = cap.radius, v[1] = cap.height, v[2] = static_cast<float>(cap.direction);
            break;
        }
        case ColliderShape::Mesh: k.meshHash = HashMesh(static_cast<const MeshCollider&>(col)); break;
        case ColliderShape::Wheel: break;
    }
    v[6] = col.center->x, v[7] = col.center->y, v[8] = col.center->z;
    v[16] = v[17] = v[18] = 0.0f;
    // Only solids on a body depend on the mass centre; for triggers and bodiless colliders the
    // slots stay zero, so moving it doesn't invalidate their shapes.
    if (c.body && !col.isTrigger) {
        Vector3 com = c.body->rb ? c.body->rb->centerOfMass : Vector3{};
        v[16] = com.x, v[17] = com.y, v[18] = com.z;
    }
}

ShapeKey ShapeFactory::MakeKey(const ColliderRecord& c) const {
    ShapeKey k;
    FillSettingsKey(c, k);
    const Collider& col = *c.collider;
    auto& v = k.values;
    const Transform& t = col.transform();
    Vector3 scale = t.lossyScale();
    v[3] = scale.x, v[4] = scale.y, v[5] = scale.z;
    if (c.body && !col.isTrigger && c.body->rb && &c.body->rb->transform() != &t) {
        // Pose relative to the body's object (unscaled metres along its axes).
        Vector3 rel;
        Quaternion rr;
        RelativePose(t, c.body->rb->transform(), rel, rr);
        v[9] = rel.x, v[10] = rel.y, v[11] = rel.z;
        v[12] = rr.x, v[13] = rr.y, v[14] = rr.z, v[15] = rr.w;
    } else {
        // Identity rotation, with w = 1. The collider's own placement is left out, so moving a
        // static collider or a trigger changes its key only through the scale.
        v[15] = 1.0f;
    }
    return k;
}

namespace {

uint64_t BodyVersion(const ColliderRecord& c) { return c.body && c.body->rb ? c.body->rb->transform().Version() : 0; }

/// Whether the last key's scale and pose parts still hold: neither the collider's transform
/// nor its body's moved since it was worked out (or carried over a write-back).
bool LastPoseHolds(const ColliderRecord& c) {
    return c.lastKeyValid && c.lastKeyBody == c.body && c.lastKeyVersion == c.collider->transform().Version() &&
           c.lastKeyBodyVersion == BodyVersion(c);
}

}  // namespace

ShapeKey ShapeFactory::CurrentKey(ColliderRecord& c) const {
    const Collider& col = *c.collider;
    // The trigger flag is tested as well as the pose because it decides whether MakeKey stores a
    // relative pose at all; after a flip the old pose slots may not apply.
    if (c.lastKey.trigger == col.isTrigger && LastPoseHolds(c)) {
        FillSettingsKey(c, c.lastKey);  // the settings may change without a move
        return c.lastKey;
    }
    // The flag vouches for the scale and pose parts matching the built key, which a newly made key
    // hasn't shown yet. BuiltShapeHolds sets it again after comparing.
    c.lastKeyIsBuilt = false;
    c.lastKey = MakeKey(c);
    c.lastKeyValid = true;
    c.lastKeyBody = c.body;
    c.lastKeyVersion = col.transform().Version();
    c.lastKeyBodyVersion = BodyVersion(c);
    return c.lastKey;
}

bool ShapeFactory::SettingsHold(const ColliderRecord& c) const {
    const Collider& col = *c.collider;
    const ShapeKey& k = c.key;
    const auto& v = k.values;
    // The same comparisons as FillSettingsKey's key against the built one (floats by ==),
    // read in place: the kind is the collider's own and the unused slots stay zero.
    if (k.trigger != col.isTrigger || k.kind != col.shape()) return false;
    if (!(v[6] == col.center->x && v[7] == col.center->y && v[8] == col.center->z)) return false;
    const Vector3 com = c.body && !col.isTrigger && c.body->rb ? c.body->rb->centerOfMass : Vector3{};
    if (!(v[16] == com.x && v[17] == com.y && v[18] == com.z)) return false;
    switch (k.kind) {
        case ColliderShape::Box: {
            const Vector3 size = static_cast<const BoxCollider&>(col).size;
            return v[0] == size.x && v[1] == size.y && v[2] == size.z;
        }
        case ColliderShape::Sphere: return v[0] == static_cast<const SphereCollider&>(col).radius;
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(col);
            return v[0] == cap.radius && v[1] == cap.height && v[2] == static_cast<float>(cap.direction);
        }
        case ColliderShape::Mesh: return k.meshHash == HashMesh(static_cast<const MeshCollider&>(col));
        case ColliderShape::Wheel: return true;
    }
    return false;
}

// Call only while lastKeyIsBuilt is true: the scale is checked against the last key but the
// settings against the built one, and the two checks add up only if those keys agree. A static box
// moved from x = 0 to x = 5 at the same scale passes here and keeps its shape.
bool ShapeFactory::ScaleAloneHolds(ColliderRecord& c) const {
    const Collider& col = *c.collider;
    const Transform& t = col.transform();
    // A key's pose part is the identity unless the collider is a solid below its body's object
    // (MakeKey): then a move leaves the key as it was but for the scale.
    const bool posed = c.body && !col.isTrigger && c.body->rb && &c.body->rb->transform() != &t;
    if (posed || c.lastKeyBody != c.body || c.lastKey.trigger != col.isTrigger) return false;
    const Vector3 scale = t.lossyScale();
    const auto& v = c.lastKey.values;
    if (!(v[3] == scale.x && v[4] == scale.y && v[5] == scale.z) || !SettingsHold(c)) return false;
    // The key worked out now would equal the last one: it holds at these versions.
    c.lastKeyVersion = t.Version();
    // Storing both versions lets LastPoseHolds succeed at the next check, until something moves
    // again.
    c.lastKeyBodyVersion = BodyVersion(c);
    return true;
}

bool ShapeFactory::PoseHolds(const ColliderRecord& c) const { return c.built && c.lastKeyIsBuilt && LastPoseHolds(c); }

bool ShapeFactory::BuiltShapeHolds(ColliderRecord& c) const {
    if (!c.built) return false;
    if (c.lastKeyIsBuilt && LastPoseHolds(c)) return SettingsHold(c);
    if (c.lastKeyIsBuilt && ScaleAloneHolds(c)) return true;
    // CurrentKey may clear lastKeyIsBuilt, so the flag is set from the full comparison afterwards.
    const bool holds = CurrentKey(c) == c.key;
    c.lastKeyIsBuilt = holds;
    return holds;
}

// Only sizes and scale are taken from the key; center and pose aren't applied to the shape here.
// Mesh geometry, which the key holds only as a hash, is read from the collider.
bool ShapeFactory::BuildShape(ColliderRecord& c) const {
    const Collider& col = *c.collider;
    const ShapeKey& k = c.key;
    Vector3 scale{k.values[3], k.values[4], k.values[5]};
    OwnedShape out;
    switch (k.kind) {
        case ColliderShape::Box: {
            // Bullet takes half extents. Size (1,2,1) at scale (2,1,-1) gives (1,1,0.5) and volume
            // 4; the absolute values keep a mirrored scale from turning an extent negative.
            Vector3 half = Vector3::Scale(Abs({k.values[0], k.values[1], k.values[2]}), Abs(scale)) * 0.5f;
            half = Vector3::Max(half, {kMinSize, kMinSize, kMinSize});
            out.shape = std::make_unique<btBoxShape>(ToBt(half));
            out.volume = 8.0f * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere can't stretch, so the largest axis scale wins: radius 0.5 at scale (1,3,2)
            // becomes 1.5.
            float r = Mathf::Max(kMinSize, Mathf::Abs(k.values[0]) * MaxAbs(scale));
            out.shape = std::make_unique<btSphereShape>(r);
            out.volume = 4.18879f * r * r * r;
            break;
        }
        case ColliderShape::Capsule: {
            int axis = Mathf::Clamp(static_cast<int>(k.values[2]), 0, 2);
            Vector3 s = Abs(scale);
            float across = axis == 0 ? Mathf::Max(s.y, s.z) : axis == 1 ? Mathf::Max(s.x, s.z) : Mathf::Max(s.x, s.y);
            float r = Mathf::Max(kMinSize, Mathf::Abs(k.values[0]) * across);
            // The height setting includes both caps, while Bullet wants only the cylinder between
            // them. Radius 0.5 and height 2 along y at scale (1,2,1) give 2 * 2 - 2 * 0.5 = 3. A
            // capsule shorter than its diameter ends up with 0, a sphere.
            float h = Mathf::Max(0.0f, Mathf::Abs(k.values[1]) * s[axis] - 2.0f * r);
            if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, h);
            else out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            out.volume = 3.14159f * r * r * h + 4.18879f * r * r * r;
            break;
        }
        case ColliderShape::Mesh: {
            auto& mc = static_cast<const MeshCollider&>(col);
            std::vector<Vector3> pts;
            std::vector<int> tris;
            if (!mc.GetGeometry(pts, tris) || pts.empty()) {
                Log::Warning("MeshCollider on ", col.sceneObject().Path(), ": no points and no known mesh \"", mc.mesh.get(),
                             "\"; it collides with nothing");
                return false;
            }
            bool onBody = c.body && !c.trigger;
            // Without one whole triangle there is no surface to build, so the points alone make a
            // hull.
            bool hull = mc.convex || tris.size() < 3 || onBody;
            if (!mc.convex && onBody && tris.size() >= 3)
                Log::Warning("MeshCollider on ", col.sceneObject().Path(),
                             ": a non-convex mesh cannot move with a body; its convex hull is used (set convex)");
            Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, hi = lo * -1.0f;
            for (Vector3& p : pts) {
                // The scale is baked into the points with its sign, so a negative scale mirrors
                // the mesh.
                p = Vector3::Scale(p, scale);
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
            Vector3 ext = hi - lo;
            // The bounding box stands in for the volume. A flat mesh of 2 x 0 x 3 still gets 2 *
            // 0.001 * 3 = 0.006 rather than zero.
            out.volume = Mathf::Max(ext.x, kMinSize) * Mathf::Max(ext.y, kMinSize) * Mathf::Max(ext.z, kMinSize);
            if (hull) {
                auto h = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update, which then runs once after the last
                // point.
                for (const Vector3& p : pts) h->addPoint(ToBt(p), false);
                h->recalcLocalAabb();
                h->setMargin(0.01f);
                out.shape = std::move(h);
            } else {
                out.triangles = std::make_unique<btTriangleMesh>();
                // Leftover indices that don't complete a triangle are dropped: 7 indices give 2
                // triangles.
                for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                    auto at = [&](int idx) { return idx >= 0 && idx < static_cast<int>(pts.size()) ? ToBt(pts[static_cast<size_t>(idx)]) : btVector3(0, 0, 0); };
                    out.triangles->addTriangle(at(tris[i]), at(tris[i + 1]), at(tris[i + 2]));
                }
                // Bullet keeps a pointer to the triangle mesh without owning it, so out.triangles
                // must live as long as the shape; both travel together in OwnedShape.
                out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
                out.volume = 0.0f;
            }
            break;
        }
        case ColliderShape::Wheel: return false;
    }
    // The record changes only here, after success; the early returns leave c.shape and c.built as
    // they were.
    c.shape = std::move(out);
    c.built = true;
    return true;
}

}  // namespace engine::detail
