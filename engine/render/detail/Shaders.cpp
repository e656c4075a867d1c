/*
 * Holds the GLSL text of the renderer's programs and turns a lit variant number into the #define
 * lines that shape the lit one. Each program is a vertex and fragment pair joined by varyings that
 * must agree in name and type. The fog function is written once as a macro and spliced between the
 * raw strings of the lit, batch and particle fragment shaders, where it also declares uCameraPos.
 * A source compiled without LIT_FOG reads the fog mode from a uniform instead. LitDefines gives
 * the text that belongs ahead of both lit sources.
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

// A mat4 attribute takes four locations and a mat3 three, so aModel fills 3 to 6 and aNormalMatrix
// 7 to 9; moving one means moving its neighbours and the vertex set-up with it. Values that come
// per instance are passed flat, since they are equal at all corners of a triangle, while
// vVertexColor is interpolated. V is flipped here, so textures expect their first row at the top.
// With LIT_LOOK, roughness 0.5 gives gloss 0.5, shininess exp2(6.5), about 90.5, and lobe strength
// 0.25 * 98.5 * 0.125, about 3.1; the lower clamp of 0.03 keeps the exponent below 2^12.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance (GlInstances): placement, normal matrix, colour and emission.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
#ifdef LIT_LOOK
layout(location = 12) in vec2 aSurface;      // per instance: roughness, metalness
layout(location = 13) in vec4 aVertexColor;  // per vertex, sRGB (baked occlusion)
out vec3 vVertexColor;
flat out vec4 vSurface;  // gloss (1 - roughness), metalness, shininess, lobe strength
#endif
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
#ifdef LIT_LOOK
    // Colours are given in sRGB; the full shading lights them in linear light (sRGB taken as
    // gamma 2: a square here, a square root at the end).
    vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
    vEmission = aEmission * aEmission;
    vVertexColor = aVertexColor.rgb * aVertexColor.rgb;
    // The surface's constants, worked out once per vertex instead of per pixel: a normalised
    // Blinn-Phong lobe whose strength fades to nothing at roughness 1.
    float gloss = 1.0 - clamp(aSurface.x, 0.03, 1.0);
    float shininess = exp2(1.0 + 11.0 * gloss);
    vSurface = vec4(gloss, clamp(aSurface.y, 0.0, 1.0), shininess, gloss * gloss * (shininess + 8.0) * 0.125);
#else
    vColor = aColor;
    vEmission = aEmission;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Light is summed first and multiplied by the albedo once at the end, with emission added after,
// so emission needs no light. The order of the blocks matters: the shadow factor scales l0 before
// both the diffuse sum and Highlight use it, so a shadowed pixel loses its highlight too. Glossy
// code takes the eye position from uCameraPos, which the spliced fog text declares, so that text
// must stay before main. Additive surfaces (uBlend 2) fade to black in fog instead of towards
// uFogColor, because adding the fog colour would brighten what is already fogged behind them.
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
#ifdef LIT_LOOK
in vec3 vVertexColor;
flat in vec4 vSurface;
uniform vec3 uGroundAmbient;  // linear, ambient from below (uAmbient is from above)
uniform vec3 uSkyReflect;     // linear, what glossy surfaces mirror overhead
uniform float uExposure;
// Tone map: exposure, then a shoulder that leaves everything up to 0.6 as it is (so shadows
// and mid-tones keep the flat look's readability on a small screen) and rolls brighter light
// off smoothly towards white instead of clipping; then back to sRGB, the one conversion to
// display colour.
vec3 ToDisplay(vec3 c) {
    vec3 x = c * uExposure;
    vec3 over = max(x - 0.6, 0.0);
    x = min(x, vec3(0.6)) + over / (1.0 + 2.5 * over);
    return sqrt(x);
}
#endif
#ifdef LIT_GLOSSY
// The highlight of one light on a glossy surface (only glossy variants pay for it).
struct Surface { vec3 n, v; float shininess, lobe; };
vec3 Highlight(Surface s, vec3 toLight, float lambert) {
    vec3 h = normalize(toLight + s.v);
    return vec3(lambert * s.lobe * pow(max(dot(s.n, h), 0.0), s.shininess));
}
#endif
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
#ifdef LIT_LOOK
    vec4 texel = texture(uTexture, vUv);
    texel.rgb *= texel.rgb;  // sRGB to linear
    vec4 albedo = vColor * texel;
#else
    vec4 albedo = vColor * texture(uTexture, vUv);
#endif
#else
    vec4 albedo = vColor;
#endif
#ifdef LIT_LOOK
    albedo.rgb *= vVertexColor;
    vec3 light = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
#endif
#ifdef LIT_GLOSSY
    Surface surf;
    surf.n = n;
    surf.v = normalize(uCameraPos - vWorldPos);
    surf.shininess = vSurface.z;
    surf.lobe = vSurface.w;
    vec3 shine = vec3(0.0);
#endif
#ifndef LIT_LOOK
    vec3 light = uAmbient;
#endif
#if LIT_DIRECTIONAL_LIGHTS > 0
    // The first directional light is the one that casts the shadow.
    float l0 = max(dot(n, -uDirDirection[0]), 0.0);
    if (l0 > 0.0) l0 *= ShadowFactor();
    light += uDirColor[0] * l0;
#ifdef LIT_GLOSSY
    shine += uDirColor[0] * Highlight(surf, -uDirDirection[0], l0);
#endif
#endif
#if LIT_DIRECTIONAL_LIGHTS > 1
    float l1 = max(dot(n, -uDirDirection[1]), 0.0);
    light += uDirColor[1] * l1;
#ifdef LIT_GLOSSY
    shine += uDirColor[1] * Highlight(surf, -uDirDirection[1], l1);
#endif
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
        float lambert = max(dot(n, L), 0.0) * att;
        light += uLocalColor[i] * lambert;
#ifdef LIT_GLOSSY
        shine += uLocalColor[i] * Highlight(surf, L, lambert);
#endif
    }
#endif
#if defined(LIT_GLOSSY)
    // Metal takes its colour into the highlight and has no diffuse part; a dielectric reflects
    // 4 %, more at grazing angles, and glossy surfaces mirror the sky or the ground.
    float gloss = vSurface.x, metal = vSurface.y;
    vec3 f0 = mix(vec3(0.04), albedo.rgb, metal);
    float grazing = 1.0 - max(dot(n, surf.v), 0.0);
    float g2 = grazing * grazing;
    vec3 fresnel = f0 + (1.0 - f0) * (g2 * g2 * grazing * gloss * gloss);
    vec3 mirrored = mix(uGroundAmbient, uSkyReflect, clamp(reflect(-surf.v, n).y * 2.0 + 0.5, 0.0, 1.0));
    vec3 color = ToDisplay(albedo.rgb * (1.0 - metal) * light + fresnel * (shine + mirrored * gloss) + vEmission);
#elif defined(LIT_LOOK)
    vec3 color = ToDisplay(albedo.rgb * light + vEmission);
#else
    vec3 color = albedo.rgb * light + vEmission;
#endif
    float fog = FogFactor(vWorldPos);
    if (uBlend == 2) {
        fragColor = vec4(color * (albedo.a * (1.0 - fog)), 1.0);
        return;
    }
    fragColor = vec4(mix(color, uFogColor, fog), uBlend == 1 ? albedo.a : 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix and vWorldPos is the attribute
// itself, ready for the fog distance. Unlike the lit vertex shader this one leaves V unflipped;
// the fragment shader uses the coordinates only to measure the distance from the middle of the
// quad, which is the same either way up.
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

// The glow expects coordinates from 0 to 1 with the centre at 0.5. At (0.75, 0.5) the distance
// from the centre is 0.5, so g is 0.5: alpha is scaled by 0.25 and the colour moves 0.0625 of the
// way to white. At the rim and in the corners g is clamped to 0, which makes the quad look round.
// Fog changes the colour but not the alpha, and the output is not premultiplied, unlike that of
// the particles, so the two need different blend states.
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

// The locations match the lit vertex shader: position at 0 and the per-instance matrix at 3 to 6,
// with the normal and texture slots left out. The matrix already includes the light's view and
// projection, so this program has no uniforms to set. It has to place vertices as uShadowMatrix
// does in the lit pass, apart from the move from -1..1 to 0..1 that the shadow look-up expects, or
// shadows shift away from their casters.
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

// A triangle over the whole view at the far plane (depth 1, so only pixels nothing covered
// are shaded); each pixel's view direction picks its place in the gradient.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Display colours (sRGB) as the scene gives them: horizon to zenith, a glow and a disc where
// the main light comes from. Below the horizon it stays the horizon colour, which is the fog's
// when there is fog, so fogged ground meets the sky without a seam.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;  // towards the light
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c = mix(uHorizon, uZenith, sqrt(clamp(d.y, 0.0, 1.0)));
    float s = max(dot(d, uSunDirection), 0.0);
    float s2 = s * s, s8 = s2 * s2 * s2 * s2;
    c += uSunColor * (s8 * s8 * 0.35 + step(0.9993, s) * 2.0);
    fragColor = vec4(c, 1.0);
}
)";

// Particles: a quad per instance facing the camera; a streak (stretch > 0) turns its long
// side along its motion as seen from the camera. Premultiplied output, so one blend state
// (ONE, ONE_MINUS_SRC_ALPHA) draws alpha-blended (uAdditive 0) and added (1) particles.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;   // -1..1
layout(location = 1) in vec4 aPosSize;  // per instance: world position, size (metres)
layout(location = 2) in vec4 aColor;    // per instance
layout(location = 3) in vec4 aStretch;  // per instance: velocity (m/s), stretch (seconds)
uniform mat4 uViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 right = uCameraRight, up = uCameraUp;
    vec3 toCamera = normalize(uCameraPos - aPosSize.xyz);
    vec3 along = aStretch.xyz * aStretch.w;
    along -= toCamera * dot(along, toCamera);
    float len = length(along);
    if (len > 0.001) {
        up = along / len;
        right = normalize(cross(up, toCamera));
    }
    float halfSize = aPosSize.w * 0.5;
    vec3 p = aPosSize.xyz + right * (aCorner.x * halfSize) + up * (aCorner.y * (halfSize + len * 0.5));
    vWorldPos = p;
    vUv = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// vUv is the quad corner, from -1 to 1, so the squared distance from the centre needs no
// rescaling. At (0.5, 0.5) it is 0.5, which gives r 0.5 and a quarter of the particle's alpha;
// beyond the unit circle r is clamped to 0 and the corners vanish. An added particle writes alpha
// 0, so ONE_MINUS_SRC_ALPHA keeps the whole background and the colour is added on top. Its fog
// scales the colour down, while a blended particle mixes towards the fog colour before the
// multiplication by a.
const char* const kParticleFragment = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
uniform int uAdditive;
)" OVERTAKE_FOG_GLSL R"(
out vec4 fragColor;
void main() {
    float r = clamp(1.0 - dot(vUv, vUv), 0.0, 1.0);
    float a = vColor.a * r * r;
    float fog = FogFactor(vWorldPos);
    vec3 c = uAdditive == 1 ? vColor.rgb * (1.0 - fog) : mix(vColor.rgb, uFogColor, fog);
    fragColor = vec4(c * a, uAdditive == 1 ? 0.0 : a);
}
)";

#undef OVERTAKE_FOG_GLSL

// Takes apart a number made by LitVariant and expects it in 0 to kLitVariants - 1. With steps of
// 4, 36, 108 and 432, a textured, shadowed, glossy variant with 3 local lights, 1 directional
// light and fog 2 is 1 + 2 + 12 + 36 + 216 + 864 = 1131. Both lit stages need the same text:
// LIT_LOOK adds varyings on each side, and a fragment shader that reads one its vertex shader does
// not write fails to link.
std::string LitDefines(int variant) {
    std::string defines;
    // Testing single bits works because every larger step is a multiple of 4, so the counts above
    // never disturb the two lowest bits.
    if (variant & kLitTextured) defines += "#define LIT_TEXTURED\n";
    // The look-up subtracts 0.0008 from the depth so that a surface does not shadow itself, and
    // treats points outside the map as lit. Without this define vShadowPos is a constant and
    // ShadowFactor returns 1.
    if (variant & kLitShadowed) defines += "#define LIT_SHADOWED\n";
    // Left out at zero, because the shader tests with #ifdef, which a value of 0 would still
    // satisfy. The count may not pass 8, the length of the uniform arrays. Each light fades with
    // the square of 1 - d²/r², so at half its range it keeps 0.75² = 0.5625; the range must not be
    // zero. The cone factor is applied to point lights as well, so their spot values have to keep
    // it at 1 in every direction.
    if (int lights = LitLocalLights(variant)) defines += "#define LIT_LOCAL_LIGHTS " + std::to_string(lights) + "\n";
    // Written even at zero: the fragment source falls back to 1 when the name is undefined, which
    // would light a scene that has no directional light.
    defines += "#define LIT_DIRECTIONAL_LIGHTS " + std::to_string(LitDirectionalLights(variant)) + "\n";
    // Also written at zero, since without it the fog text declares uFogMode and branches at run
    // time. The value is 0 for none, then linear, exponential and exponential squared. Linear fog
    // from 10 to 50 gives (30 - 10) / 40 = 0.5 at distance 30; when the end does not lie beyond
    // the start it becomes a hard edge at the end distance.
    defines += "#define LIT_FOG " + std::to_string(LitFog(variant)) + "\n";
    // Set for both full looks, 1 and 2. The tone map it brings in leaves values up to 0.6 alone
    // and bends the rest: 1.0 after exposure becomes 0.6 + 0.4 / (1 + 2.5 * 0.4) = 0.8, then sqrt
    // gives about 0.89. However bright the light, the result stays below 1.
    if (LitLook(variant) > 0) defines += "#define LIT_LOOK\n";
    // Added on top of LIT_LOOK and not in place of it: the glossy code reads vSurface, the ground
    // and sky colours and ToDisplay, which exist only under that define.
    if (LitLook(variant) > 1) defines += "#define LIT_GLOSSY\n";
    return defines;
}

}  // namespace engine::shaders
