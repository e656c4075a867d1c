/*
 * Creates, reuses and frees three kinds of offscreen framebuffer. A bind call first looks for a
 * reason to refuse, then reuses the existing objects if their parameters still match, and
 * otherwise releases them and builds new ones. Success leaves the framebuffer bound for drawing,
 * but viewport and clearing are left to the caller. When GL reports an incomplete framebuffer, a
 * flag is set that Release does not clear, so later binds return false at once instead of retrying
 * and logging again. The two colour targets then reach their destination by a blit, which has to
 * follow the drawing.
 */
#include "engine/render/detail/GlTargets.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

/// Frees a framebuffer with a colour and a depth renderbuffer.
void ReleaseRenderbuffers(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) gl::DeleteFramebuffers(1, &fbo);
    if (color) gl::DeleteRenderbuffers(1, &color);
    if (depth) gl::DeleteRenderbuffers(1, &depth);
    // Zeroed names make a second release harmless and let the Bind methods read a nonzero fbo as
    // "target exists".
    fbo = color = depth = 0;
}

/// Makes and binds a framebuffer of an RGBA8 colour and a 24-bit depth renderbuffer, with
/// `samples` samples (0: plain); false (nothing made, nothing bound) when GL refuses it.
bool MakeRenderbuffers(GLuint& fbo, GLuint& color, GLuint& depth, int width, int height, int samples) {
    gl::GenFramebuffers(1, &fbo);
    gl::GenRenderbuffers(1, &color);
    gl::GenRenderbuffers(1, &depth);
    // Both buffers go through here because GL treats a framebuffer whose attachments differ in
    // sample count as incomplete.
    const auto storage = [&](GLuint buffer, GLenum format) {
        gl::BindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (samples > 0) gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        else gl::RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    storage(color, GL_RGBA8);
    storage(depth, GL_DEPTH_COMPONENT24);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Failure goes back to the window's framebuffer and zeroes all three names, so the caller
    // holds nothing half made.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    ReleaseRenderbuffers(fbo, color, depth);
    return false;
}

}  // namespace

// [SECTION] multisampled target

MultisampleTarget::~MultisampleTarget() {
    // The GL deletes run only while gl::Ready() holds; otherwise the names are simply dropped.
    if (gl::Ready()) Release();
}

void MultisampleTarget::Release() {
    ReleaseRenderbuffers(fbo_, color_, depth_);
    width_ = height_ = samples_ = 0;
}

bool MultisampleTarget::Bind(int width, int height, int samples) {
    // An empty size or fewer than two samples is refused without setting failed_, so a later call
    // with usable values can still succeed.
    if (failed_ || samples < 2 || width <= 0 || height <= 0) return false;
    GLint maxSamples = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamping comes before the comparison with samples_: if 8 are asked for and GL allows 4, the
    // stored 4 matches on the next call and the target is not rebuilt every time.
    samples = std::min(samples, static_cast<int>(maxSamples));
    if (samples < 2) return false;
    if (fbo_ && width == width_ && height == height_ && samples == samples_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    Release();
    if (!MakeRenderbuffers(fbo_, color_, depth_, width, height, samples)) {
        Log::Warning("Render: no ", samples, "x multisampled target; antialiasing is off");
        Release();
        failed_ = true;
        return false;
    }
    // Recorded only after success, since these values decide whether the next call may reuse the
    // target.
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void MultisampleTarget::ResolveTo(GLuint framebuffer) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // A multisample resolve cannot scale, so both rectangles are the same. Depth is not copied.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets the read and draw bindings together, ending the split made
    // above.
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// [SECTION] scaled target

ScaledTarget::~ScaledTarget() {
    if (gl::Ready()) Release();
}

void ScaledTarget::Release() {
    ReleaseRenderbuffers(fbo_, color_, depth_);
    width_ = height_ = 0;
}

bool ScaledTarget::Bind(int width, int height) {
    if (failed_ || width <= 0 || height <= 0) return false;
    if (fbo_ && width == width_ && height == height_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    Release();
    if (!MakeRenderbuffers(fbo_, color_, depth_, width, height, 0)) {
        Log::Warning("Render: no ", width, " x ", height, " target for the 3D view; it is drawn at full size");
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void ScaledTarget::ScaleToWindow(int width, int height) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // This target has plain storage, so the blit may stretch: 960 x 540 into 1920 x 1080 spreads
    // one source pixel over 2 x 2. GL accepts GL_LINEAR here because no depth is copied with the
    // colour.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// [SECTION] shadow map

ShadowMap::~ShadowMap() {
    if (gl::Ready()) Release();
}

void ShadowMap::Release() {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (texture_) gl::DeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    resolution_ = 0;
}

bool ShadowMap::BindForDrawing(int resolution, bool filtered, bool compact) {
    if (failed_ || resolution <= 0) return false;
    // A new size or depth format needs new storage, while a change of filter is just texture state
    // and is updated in place.
    if (fbo_ && resolution == resolution_ && compact == compact_) {
        if (filtered != filtered_) {
            filtered_ = filtered;
            const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
            gl::BindTexture(GL_TEXTURE_2D, texture_);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            gl::BindTexture(GL_TEXTURE_2D, 0);
        }
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    Release();
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    if (compact) gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    else gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // OffsetUnits reads this flag, so ask it after binding: with a compact map 512 units become 2.
    compact_ = compact;
    filtered_ = filtered;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the result of the test instead of the depth: 1
    // where the reference is at or nearer than the stored depth, else 0. GL_LINEAR then blends
    // such results, giving softer edges.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour output and reads are turned off; desktop GL 3.3 can
    // otherwise call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Render: no shadow map of ", resolution, " texels; shadows are off");
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        failed_ = true;
        return false;
    }
    resolution_ = resolution;
    return true;
}

}  // namespace engine
