/*
 * Registers the light with its RenderSystem while enabled and computes its effect on a surface
 * point. Illuminate finds the direction to the light, reduces the strength by distance and cone
 * where the type has them, then applies the surface angle, intensity and colour.
 */
#include "engine/render/Light.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/RenderEnumNames.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::lightType);
    t.Field("intensity", &Light::intensity);
    t.Field("color", &Light::color);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
    t.Field("shadows", &Light::shadows);
    t.Field("flare", &Light::flare);
}
OVERTAKE_REGISTER_COMPONENT(Light)

void Light::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void Light::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
}

Color Light::Illuminate(Vector3 point, Vector3 normal) const {
    Vector3 toLight;
    float attenuation = 1.0f;
    if (lightType == LightType::Directional) {
        toLight = -direction();
    } else {
        Vector3 d = transform().position() - point;
        float distance = d.Magnitude();
        if (distance >= range || range <= 0.0f) return Color::Black();
        // A point at the light itself has no direction, so up stands in and avoids dividing by
        // zero.
        toLight = distance > 1e-6f ? d / distance : Vector3::Up();
        // Smooth falloff to exactly 0 at the range: (1 - (d/r)^2)^2.
        float k = 1.0f - (distance / range) * (distance / range);
        // At half the range k is 0.75, which leaves 0.5625 of the light.
        attenuation = k * k;
        if (lightType == LightType::Spot) {
            float cosOuter = Mathf::Cos(spotAngle * 0.5f * Mathf::Deg2Rad);
            // For a 30 degree cone, light is full within 12 degrees of the axis and fades to 0 at
            // 15.
            float cosInner = Mathf::Cos(spotAngle * 0.4f * Mathf::Deg2Rad);
            float c = Vector3::Dot(-toLight, direction());
            attenuation *= Mathf::Clamp01((c - cosOuter) / Mathf::Max(cosInner - cosOuter, 1e-4f));
        }
    }
    float lambert = Mathf::Max(0.0f, Vector3::Dot(normal.Normalized(), toLight));
    float k = lambert * attenuation * intensity;
    return {color.r * k, color.g * k, color.b * k, 1.0f};
}

}  // namespace engine
