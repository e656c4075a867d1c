/*
 * Keeps the emitter registered with its RenderSystem while enabled, and scales the emission of the
 * mesh renderer on the same object into an ambient light share.
 */
#include "engine/render/AmbientEmitter.h"

#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void AmbientEmitter::Reflect(TypeBuilder<AmbientEmitter>& t) { t.Field("intensity", &AmbientEmitter::intensity); }
OVERTAKE_REGISTER_COMPONENT(AmbientEmitter)

void AmbientEmitter::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void AmbientEmitter::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
}

Color AmbientEmitter::Contribution() const {
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r) return Color::Black();
    Color e = r->EffectiveEmission();
    // Channels are not clamped: emission 0.8 at intensity 0.5 adds 0.4.
    return {e.r * intensity, e.g * intensity, e.b * intensity, 1.0f};
}

}  // namespace engine
