#pragma once
// GLSL sources of the renderer, written in the subset shared by GLSL 3.30 and GLSL ES 3.00;
// GlProgram puts gl::ShaderPrelude() (the #version line) in front.
//   Lit      meshes: Lambert from up to 2 directional and 8 point/spot lights, ambient,
//            emission, texture, shadow map (hard or 4-tap), fog; opaque, alpha or additive
//   Batch    trails, skid marks and flares: vertex colours, optional round glow, fog
//   Shadow   depth only

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace engine::shaders
