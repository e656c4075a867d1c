#pragma once
// GlParticles: draws particle emitters, one instanced call of camera-facing quads per emitter
// (a four-corner strip, ParticleInstance records streamed per frame), farthest emitter first.
// The instance block keeps its size from frame to frame, so a warm frame allocates nothing.

#include "engine/render/CameraView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/detail/GlProgram.h"

#include <vector>

namespace engine {

class GlParticles {
public:
    GlParticles();
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    /// Collects the emitters' particles for the view; false when there is nothing to draw.
    bool Gather(const CameraView& v, const std::vector<ParticleEmitter*>& emitters);
    /// Sets the view's uniforms (the caller sets fog) and draws what Gather collected, with
    /// blending on and depth writes off.
    void Draw(const CameraView& v);
    GlProgram& program() { return program_; }
    bool Build(std::string* error);

private:
    struct Run {
        size_t first = 0, count = 0;
        bool additive = false;
        float distance = 0.0f;
    };
    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
    size_t bufferCapacity_ = 0;          ///< instances the buffer holds
    std::vector<ParticleInstance> data_;
    std::vector<Run> runs_;
};

}  // namespace engine
