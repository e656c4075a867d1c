#pragma once
// GLSL sources of the renderer, written in the subset shared by GLSL 3.30 and GLSL ES 3.00;
// GlProgram puts gl::ShaderPrelude() (the #version line) in front.
//   Lit      meshes: Lambert from up to 2 directional and 8 point/spot lights, ambient,
//            emission, texture, shadow map (hard or 4-tap), fog; opaque, alpha or additive.
//            LIT_LOOK (full shading) adds hemisphere ambient and the vertex colour, and lights
//            in linear light (colours come in sRGB) with a tone map and sRGB at the end;
//            LIT_GLOSSY with it the specular highlight, Fresnel and sky reflection from the
//            instance's roughness and metalness, only for meshes that are not matte. Without
//            them the source compiles to the flat-shaded program as before.
//            Built in variants (kLitVariants): the defines LIT_TEXTURED and LIT_SHADOWED
//            switch the texture and the shadow look-up on, LIT_LOCAL_LIGHTS n loops over the
//            n local lights that reach the mesh (the renderer hands only those in) and
//            LIT_DIRECTIONAL_LIGHTS n lights the view's n directional lights and LIT_FOG
//            picks the fog formula, so a pixel runs
//            only the code its mesh needs: a software rasterizer spends most of a frame in the
//            fragment shader and runs both sides of every branch, and every loop pass up to the
//            longest, whatever the uniforms say. Drawn instanced: placement, normal matrix, colour
//            and emission come per instance (GlInstances).
//   Batch    trails, skid marks and flares: vertex colours, optional round glow, fog
//   Shadow   depth only, instanced (the model-view-projection per instance)
//   Sky      the sky gradient behind the scene (full shading)
//   Particle camera-facing quads and streaks, instanced, premultiplied alpha

#include <string>

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Lit variants: bit 0 textured, bit 1 shadowed, then the count of local lights (0..8), the
/// count of directional lights (0..2), the fog (0 none, 1 + FogMode) and the look (flat, full
/// matte, full glossy). The flat variants keep the numbers they had.
constexpr int kLitTextured = 1, kLitShadowed = 2, kLitMaxLocalLights = 8, kLitMaxDirectionalLights = 2, kLitFogModes = 4;
constexpr int kLitLocalStep = 4, kLitDirectionalStep = kLitLocalStep * (kLitMaxLocalLights + 1);
constexpr int kLitFogStep = kLitDirectionalStep * (kLitMaxDirectionalLights + 1), kLitLookStep = kLitFogStep * kLitFogModes;
constexpr int kLitLooks = 3;  ///< 0 flat, 1 full shading of a matte surface, 2 of a glossy one
constexpr int kLitVariants = kLitLookStep * kLitLooks;
constexpr int LitVariant(bool textured, bool shadowed, int localLights, int directionalLights, int fog, int look = 0) {
    return (textured ? kLitTextured : 0) + (shadowed ? kLitShadowed : 0) + localLights * kLitLocalStep +
           directionalLights * kLitDirectionalStep + fog * kLitFogStep + look * kLitLookStep;
}
constexpr bool LitShadowed(int variant) { return (variant & kLitShadowed) != 0; }
constexpr int LitLocalLights(int variant) { return variant % kLitDirectionalStep / kLitLocalStep; }
constexpr int LitDirectionalLights(int variant) { return variant % kLitFogStep / kLitDirectionalStep; }
constexpr int LitFog(int variant) { return variant % kLitLookStep / kLitFogStep; }
constexpr int LitLook(int variant) { return variant / kLitLookStep; }
/// The #define lines of a variant.
std::string LitDefines(int variant);
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace engine::shaders
