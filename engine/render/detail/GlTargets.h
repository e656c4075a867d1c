#pragma once
// Offscreen render targets of the renderer:
//   MultisampleTarget  colour + depth with N samples, resolved into the window's framebuffer
//                      (antialiasing that does not depend on the window's pixel format)
//   ScaledTarget       colour + depth smaller than the window, scaled up into it (the 3D view
//                      drawn at QualityLevel::renderScale)
//   ShadowMap          a square depth texture sampled with depth comparison

#include "engine/platform/GlApi.h"

namespace engine {

class MultisampleTarget {
public:
    ~MultisampleTarget();
    /// Makes sure the target has this size and sample count (clamped to what GL allows) and
    /// binds it for drawing; false (nothing bound) when GL cannot make it.
    bool Bind(int width, int height, int samples);
    /// Copies the samples into the window's framebuffer (resolving them) and binds that.
    void ResolveToWindow() { ResolveTo(0); }
    /// Copies the samples into a framebuffer of the same size (resolving them) and binds it.
    void ResolveTo(GLuint framebuffer);
    int samples() const { return samples_; }
    /// Frees the target (a level without antialiasing); the next Bind makes it again.
    void Release();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;  ///< GL refused once: stay off
};

class ScaledTarget {
public:
    ~ScaledTarget();
    /// Makes sure the target has this size and binds it for drawing; false (nothing bound)
    /// when GL cannot make it.
    bool Bind(int width, int height);
    /// Scales the colour up into the window's framebuffer (width x height, filtered) and binds that.
    void ScaleToWindow(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    /// Frees the target (the 3D view at full size); the next Bind makes it again.
    void Release();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;  ///< GL refused once: stay off
};

class ShadowMap {
public:
    ~ShadowMap();
    /// Makes sure the map has this size and binds it for drawing depth; false when GL refuses.
    /// `filtered`: the comparison is filtered over the four nearest texels (GL_LINEAR), else
    /// one texel is compared (GL_NEAREST, the cheap look-up for a software GL). `compact`:
    /// 16-bit depths (half the memory of the 24-bit ones, which a CPU rasterizer keeps in 32
    /// bits), still 80 steps within the shaders' comparison bias.
    bool BindForDrawing(int resolution, bool filtered = true, bool compact = false);
    GLuint texture() const { return texture_; }
    int resolution() const { return resolution_; }
    /// glPolygonOffset's units for an offset of `units24` steps of a 24-bit depth: a 16-bit
    /// map's steps are 256 times as large, so the same offset takes 1/256 of them.
    float OffsetUnits(float units24) const { return compact_ ? units24 / 256.0f : units24; }
    /// Frees the map (a level without shadows); the next BindForDrawing makes it again.
    void Release();

private:
    GLuint fbo_ = 0, texture_ = 0;
    int resolution_ = 0;
    bool filtered_ = true;
    bool compact_ = false;
    bool failed_ = false;
};

}  // namespace engine
