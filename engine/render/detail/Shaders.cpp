/*
 * Holds the GLSL text of the lit, batch and shadow programs and turns a packed variant number into
 * the #define lines that configure the lit one. The lit and batch vertex stages hand on the world
 * position, from which their fragment stages work out fog by the distance to the camera. Both
 * fragment sources take in the same fog text, joined as adjacent string literals, so a change
 * there reaches both. The preprocessor picks the lit branches, so the defines have to stand before
 * the source.
 */
#include "engine/render/detail/Shaders.h"

#include <string>

namespace engine::shaders {

namespace {
// Fog as RenderSettings::FogFactor computes it (uFogParams: start, end, density). The mode is
// the uniform uFogMode, or compiled in where LIT_FOG is defined (the branches not taken go).
#define OVERTAKE_FOG_GLSL                                                              \
    "#ifdef LIT_FOG\n"                                                                 \
    "#define FOG_MODE LIT_FOG\n"                                                       \
    "#else\n"                                                                          \
    "uniform int uFogMode;\n"                                                          \
    "#define FOG_MODE uFogMode\n"                                                      \
    "#endif\n"                                                                         \
    "uniform vec3 uFogColor;\n"                                                        \
    "uniform vec3 uFogParams;\n"                                                       \
    "uniform vec3 uCameraPos;\n"                                                       \
    "float FogFactor(vec3 worldPos) {\n"                                               \
    "    if (FOG_MODE == 0) return 0.0;\n"                                             \
    "    float d = distance(worldPos, uCameraPos);\n"                                  \
    "    if (FOG_MODE == 1) {\n"                                                       \
    "        float span = uFogParams.y - uFogParams.x;\n"                              \
    "        return span > 0.0 ? clamp((d - uFogParams.x) / span, 0.0, 1.0) : step(uFogParams.y, d);\n" \
    "    }\n"                                                                          \
    "    float k = uFogParams.z * d;\n"                                                \
    "    return FOG_MODE == 2 ? 1.0 - exp(-k) : 1.0 - exp(-k * k);\n"                  \
    "}\n"
}  // namespace

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance (GlInstances): placement, normal matrix, colour and emission.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPos;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = vec2(aUv.x, 1.0 - aUv.y);
#ifdef LIT_SHADOWED
    vShadowPos = uShadowMatrix * world;
#else
    vShadowPos = vec4(0.0);
#endif
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit. The 0.0008 taken off the depth keeps a surface from
// shadowing itself; soft mode averages four look-ups 0.75 texel off centre. Local lights fade with
// (1 - d²/r²)², which is 0.5625 at half range, and a spot also fades between its outer and inner
// cosine. Additive surfaces fade to black in fog, since mixing in the fog colour would add light
// to what lies behind them.
const char* const kLitFragment = R"(
#ifndef LIT_DIRECTIONAL_LIGHTS
#define LIT_DIRECTIONAL_LIGHTS 1
#endif
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPos;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uAmbient;
uniform int uBlend;
uniform sampler2D uTexture;
uniform vec3 uDirDirection[2];
uniform vec3 uDirColor[2];
uniform vec4 uLocalPosRange[8];
uniform vec3 uLocalColor[8];
uniform vec4 uLocalSpot[8];
uniform float uLocalSpotInner[8];
uniform int uShadowMode;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uReceiveShadows;
)" OVERTAKE_FOG_GLSL R"(
out vec4 fragColor;

float ShadowFactor() {
#ifndef LIT_SHADOWED
    return 1.0;
#else
    if (uShadowMode == 0 || uReceiveShadows < 0.5) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float ref = p.z - 0.0008;
    if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, ref));
    float o = uShadowTexel * 0.75;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), ref));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, -o), ref));
    s += texture(uShadowMap, vec3(p.xy + vec2(-o, o), ref));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, o), ref));
    return s * 0.25;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
#ifdef LIT_TEXTURED
    vec4 albedo = vColor * texture(uTexture, vUv);
#else
    vec4 albedo = vColor;
#endif
    vec3 light = uAmbient;
#if LIT_DIRECTIONAL_LIGHTS > 0
    // The first directional light is the one that casts the shadow.
    float l0 = max(dot(n, -uDirDirection[0]), 0.0);
    if (l0 > 0.0) l0 *= ShadowFactor();
    light += uDirColor[0] * l0;
#endif
#if LIT_DIRECTIONAL_LIGHTS > 1
    light += uDirColor[1] * max(dot(n, -uDirDirection[1]), 0.0);
#endif
#ifdef LIT_LOCAL_LIGHTS
    // The lights that reach this mesh, LIT_LOCAL_LIGHTS of them: a loop of constant length
    // without branches (past the range k is 0, so the light adds nothing).
    for (int i = 0; i < LIT_LOCAL_LIGHTS; ++i) {
        vec3 d = uLocalPosRange[i].xyz - vWorldPos;
        float dist = length(d);
        float r = uLocalPosRange[i].w;
        vec3 L = d / max(dist, 0.0001);
        float k = max(1.0 - (dist * dist) / (r * r), 0.0);
        float att = k * k;
        float c = dot(-L, uLocalSpot[i].xyz);
        att *= clamp((c - uLocalSpot[i].w) / max(uLocalSpotInner[i] - uLocalSpot[i].w, 0.0001), 0.0, 1.0);
        light += uLocalColor[i] * (max(dot(n, L), 0.0) * att);
    }
#endif
    vec3 color = albedo.rgb * light + vEmission;
    float fog = FogFactor(vWorldPos);
    if (uBlend == 2) {
        fragColor = vec4(color * (albedo.a * (1.0 - fog)), 1.0);
        return;
    }
    fragColor = vec4(mix(color, uFogColor, fog), uBlend == 1 ? albedo.a : 1.0);
}
)";

// Positions arrive in world space already, so there is no model matrix, and the uv passes through
// without the turn that the lit stage makes.
const char* const kBatchVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorldPos = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The glow falls off from the middle of the uv square: halfway to the edge g is 0.5, so alpha is
// scaled by 0.25 and the colour moves 0.0625 of the way to white. Fog changes the colour alone and
// leaves alpha as it is.
const char* const kBatchFragment = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
uniform int uGlow;
)" OVERTAKE_FOG_GLSL R"(
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uGlow == 1) {
        float g = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
        c.a *= g * g;
        c.rgb = mix(c.rgb, vec3(1.0), g * g * g * g);
    }
    c.rgb = mix(c.rgb, uFogColor, FogFactor(vWorldPos));
    fragColor = c;
}
)";

// The position and the instance matrix use the same locations as in the lit stage, but here the
// matrix already includes the projection, so one multiplication is enough.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModelViewProjection;  // per instance (GlInstances)
void main() {
    gl_Position = aModelViewProjection * vec4(aPosition, 1.0);
}
)";

// No colour output: the pass keeps depth only, and the rasterizer has no shading to run.
const char* const kShadowFragment = R"(
void main() {
}
)";

#undef OVERTAKE_FOG_GLSL

// Unpacks what LitVariant packed with steps of 4, 36 and 108. Textured, shadowed, 2 local lights,
// 1 directional and fog 2 make 1 + 2 + 8 + 36 + 216 = 263; back again, 263 % 36 / 4 = 2, 263 % 108
// / 36 = 1 and 263 / 108 = 2. The steps are multiples of 4, so the two flag bits stay readable.
std::string LitDefines(int variant) {
    std::string defines;
    if (variant & kLitTextured) defines += "#define LIT_TEXTURED\n";
    if (variant & kLitShadowed) defines += "#define LIT_SHADOWED\n";
    // Left out at zero because the shader asks with #ifdef, which a value of 0 would also satisfy.
    if (int lights = LitLocalLights(variant)) defines += "#define LIT_LOCAL_LIGHTS " + std::to_string(lights) + "\n";
    // Written even for 0, since the shader falls back to one directional light when the define is
    // absent.
    defines += "#define LIT_DIRECTIONAL_LIGHTS " + std::to_string(LitDirectionalLights(variant)) + "\n";
    // Also written for 0: without it the fog code would declare and read the uFogMode uniform
    // instead.
    defines += "#define LIT_FOG " + std::to_string(LitFog(variant)) + "\n";
    return defines;
}

}  // namespace engine::shaders
