/*
 * Reads a scene's sky, ambient and fog values, checks them and works out the colours and fog share
 * derived from them. The section handler registered at the bottom parses into a private copy while
 * the scene loads and returns a function that later writes that copy over the current world's
 * settings. Code that calls Current gets a reference into that world's render system, so it should
 * be asked for again after the world changes.
 */
#include "engine/render/RenderSettings.h"
#include "engine/core/Mathf.h"

#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/RenderEnumNames.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

void RenderSettings::Reflect(StructBuilder<RenderSettings>& s) {
    s.Field("skyColor", &RenderSettings::skyColor);
    s.Field("ambientColor", &RenderSettings::ambientColor);
    s.Field("ambientIntensity", &RenderSettings::ambientIntensity);
    s.Field("fog", &RenderSettings::fog);
    s.Field("fogColor", &RenderSettings::fogColor);
    s.Field("fogMode", &RenderSettings::fogMode);
    s.Field("fogStartDistance", &RenderSettings::fogStartDistance);
    s.Field("fogEndDistance", &RenderSettings::fogEndDistance);
    s.Field("fogDensity", &RenderSettings::fogDensity);
    s.Field("skyZenithColor", &RenderSettings::skyZenithColor);
    s.Field("ambientGroundColor", &RenderSettings::ambientGroundColor);
    s.Field("exposure", &RenderSettings::exposure);
}

RenderSettings& RenderSettings::Current() {
    if (World* w = World::Current())
        if (RenderSystem* rs = w->GetSystem<RenderSystem>()) return rs->settings();
    // One object for the whole process: values written while no render system exists stay in it
    // for later callers.
    static RenderSettings fallback;
    return fallback;
}

Color RenderSettings::Ambient() const {
    return {ambientColor.r * ambientIntensity, ambientColor.g * ambientIntensity, ambientColor.b * ambientIntensity, 1.0f};
}

Color RenderSettings::Zenith() const {
    return skyZenithColor.a > 0.0f ? skyZenithColor : Color{skyColor.r * 0.6f, skyColor.g * 0.6f, skyColor.b * 0.6f, 1.0f};
}

Color RenderSettings::Ground() const {
    return ambientGroundColor.a > 0.0f ? ambientGroundColor
                                       : Color{ambientColor.r * 0.55f, ambientColor.g * 0.55f, ambientColor.b * 0.55f, 1.0f};
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0.0f;
    // Points behind the viewer count as at distance 0; without this the squared mode would fog
    // them like points in front.
    distance = Mathf::Max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With fog from 10 to 120 m, a point at 65 m gets 55 / 110 = 0.5. A zero or negative
            // span, which code can set at run time, becomes a hard edge at the end distance
            // instead of a division by zero.
            return span > 0.0f ? Mathf::Clamp01((distance - fogStartDistance) / span) : (distance >= fogEndDistance ? 1.0f : 0.0f);
        }
        // At density 0.01 and 100 m this is 1 - 1/e, about 0.63.
        case FogMode::Exponential: return 1.0f - Mathf::Exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            // Squaring keeps near things clearer: at density 0.01, 50 m gives about 0.22 against
            // 0.39 in the plain exponential mode, and both meet at 100 m.
            float k = fogDensity * distance;
            return 1.0f - Mathf::Exp(-k * k);
        }
    }
    return 0.0f;
}

namespace {
/// Checks what the field types cannot: ranges and the order of the fog distances.
void Validate(const RenderSettings& s, LoadContext& ctx) {
    auto fail = [&ctx](const char* field, const std::string& why) {
        // The scope makes the failure name this field and ends with the lambda.
        LoadContext::FieldScope scope(ctx, field);
        ctx.Fail(why);
    };
    if (s.ambientIntensity < 0.0f) fail("ambientIntensity", "must be 0 or more");
    // Written as a negation so that NaN fails as well.
    if (!(s.exposure > 0.0f)) fail("exposure", "must be greater than 0");
    if (s.fogDensity < 0.0f) fail("fogDensity", "must be 0 or more");
    if (s.fogStartDistance < 0.0f) fail("fogStartDistance", "must be 0 or more");
    // Tested whatever the fog mode, even with fog off.
    if (s.fogEndDistance <= s.fogStartDistance) fail("fogEndDistance", "must be greater than fogStartDistance");
}

// Exists for its initialiser, which registers the section before main runs.
[[maybe_unused]] const bool g_renderSection = [] {
    SceneSettings::Register("render", [](const nlohmann::json& section, LoadContext& ctx) -> SceneSettings::Apply {
        RenderSettings settings;
        ReadField(section, settings, ctx);
        Validate(settings, ctx);
        // Captures the settings by value, because the local is gone by the time this runs; the
        // running world stays untouched until then.
        return [settings] { RenderSettings::Current() = settings; };
    });
    return true;
}();
}  // namespace

}  // namespace engine
