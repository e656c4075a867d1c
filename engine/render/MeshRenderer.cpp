#include "engine/render/MeshRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/RenderEnumNames.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("material", &MeshRenderer::material);
    t.Field("color", &MeshRenderer::color);
    t.Field("emission", &MeshRenderer::emission);
    t.Field("blend", &MeshRenderer::blend);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}
OVERTAKE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
}

bool MeshRenderer::WorldBoundingSphere(Vector3& center, float& radius) const {
    Mesh* m = mesh.Get();
    if (!m) return false;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    center = t.TransformPoint(m->boundsCenter());
    Vector3 e = Vector3::Scale(m->boundsExtents(), {Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)});
    radius = e.Magnitude();
    return true;
}

}  // namespace engine
