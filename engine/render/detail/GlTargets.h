#pragma once
// Offscreen render targets of the renderer:
//   MultisampleTarget  colour + depth with N samples, resolved into the window's framebuffer
//                      (antialiasing that does not depend on the window's pixel format)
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
    void ResolveToWindow();
    int samples() const { return samples_; }

private:
    void Release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;  ///< GL refused once: stay off
};

class ShadowMap {
public:
    ~ShadowMap();
    /// Makes sure the map has this size and binds it for drawing depth; false when GL refuses.
    bool BindForDrawing(int resolution);
    GLuint texture() const { return texture_; }
    int resolution() const { return resolution_; }

private:
    void Release();
    GLuint fbo_ = 0, texture_ = 0;
    int resolution_ = 0;
    bool failed_ = false;
};

}  // namespace engine
