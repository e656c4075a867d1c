#pragma once
// GLSL sources of the renderer, written in the subset shared by GLSL 3.30 and GLSL ES 3.00;
// GlProgram puts gl::ShaderPrelude() (the #version line) in front.
//   Lit      meshes: Lambert from up to 2 directional and 8 point/spot lights, ambient,
//            emission, texture, shadow map (hard or 4-tap), fog; opaque, alpha or additive.
//            Built in variants (kLitVariants): the defines LIT_TEXTURED and LIT_SHADOWED
//            switch the texture and the shadow look-up on, LIT_LOCAL_LIGHTS n loops over the
//            n local lights that reach the mesh (the renderer hands only those in), so a
//            pixel runs only the code its mesh needs (a software rasterizer spends most of a
//            frame in the fragment shader). Drawn instanced: placement, normal matrix, colour
//            and emission come per instance (GlInstances).
//   Batch    trails, skid marks and flares: vertex colours, optional round glow, fog
//   Shadow   depth only, instanced (the model-view-projection per instance)

#include <string>

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Lit variants: bit 0 textured, bit 1 shadowed, the bits above the count of local lights (0..8).
constexpr int kLitTextured = 1, kLitShadowed = 2, kLitMaxLocalLights = 8, kLitVariants = 4 * (kLitMaxLocalLights + 1);
constexpr int LitVariant(bool textured, bool shadowed, int localLights) {
    return (textured ? kLitTextured : 0) | (shadowed ? kLitShadowed : 0) | localLights << 2;
}
constexpr int LitLocalLights(int variant) { return variant >> 2; }
/// The #define lines of a variant.
std::string LitDefines(int variant);
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace engine::shaders
