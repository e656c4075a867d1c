/*
 * Ties a renderer to its RenderSystem while enabled and works out its placement and bounds. Both
 * are computed from the transform on each call, so nothing here goes stale when the object moves.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/RenderEnumNames.h"

namespace engine {

// These strings are the field names seen by reflection, so renaming one affects whatever looks
// fields up by name.
void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("material", &MeshRenderer::material);
    t.Field("color", &MeshRenderer::color);
    t.Field("emission", &MeshRenderer::emission);
    t.Field("blend", &MeshRenderer::blend);
    t.Field("tint", &MeshRenderer::tint);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
    t.Field("roughness", &MeshRenderer::roughness);
    t.Field("metalness", &MeshRenderer::metalness);
}
OVERTAKE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
}

Matrix4x4 MeshRenderer::localToWorldMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

bool MeshRenderer::WorldBoundingSphere(Vector3& center, float& radius) const {
    Mesh* m = mesh.Get();
    if (!m) return false;
    Matrix4x4 world = localToWorldMatrix();
    center = world.MultiplyPoint3x4(m->boundsCenter());
    // Each half-axis of the bounds box, through the matrix; their sum bounds every corner.
    Vector3 e = m->boundsExtents();
    Vector3 ax = world.MultiplyVector({e.x, 0, 0}), ay = world.MultiplyVector({0, e.y, 0}), az = world.MultiplyVector({0, 0, e.z});
    // The box's eight corners are plus or minus ax, ay and az, and opposite corners are equally
    // far away, so four lengths cover all. Unrotated half-axes of 1, 2 and 2 give radius 3.
    radius = (ax + ay + az).Magnitude();
    for (Vector3 corner : {ax + ay - az, ax - ay + az, -ax + ay + az}) radius = Mathf::Max(radius, corner.Magnitude());
    return true;
}

}  // namespace engine
