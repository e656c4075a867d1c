/*
 * Turns the particles of the emitters it is given into blended, camera-facing quads. Gather packs
 * every live emitter's records into one array and notes each emitter's slice as a run; Draw then
 * streams that array and issues one instanced call per run. Draw relies on what the last Gather
 * left and on the program being in use already, since it sets uniforms without calling Use.
 */
#include "engine/render/detail/GlParticles.h"

#include "engine/render/detail/Shaders.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstddef>

namespace engine {

GlParticles::GlParticles() {
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &corners_);
    gl::GenBuffers(1, &instances_);
    gl::BindVertexArray(vao_);
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl::BindBuffer(GL_ARRAY_BUFFER, corners_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    // The vertex array remembers corners_ for attribute 0 here, so Draw can bind instances_ to the
    // same target without disturbing it.
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::BindVertexArray(0);
}

GlParticles::~GlParticles() {
    if (!gl::Ready()) return;
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteBuffers(1, &corners_);
    gl::DeleteBuffers(1, &instances_);
}

bool GlParticles::Build(std::string* error) { return program_.Build(shaders::kParticleVertex, shaders::kParticleFragment, error); }

bool GlParticles::Gather(const CameraView& v, const std::vector<ParticleEmitter*>& emitters) {
    data_.clear();
    runs_.clear();
    for (const ParticleEmitter* e : emitters) {
        if (e->particleCount() == 0) continue;
        Run run;
        run.first = data_.size();
        e->AppendInstances(data_);
        // With 100 records already held and 40 appended, first is 100 and count 40.
        run.count = data_.size() - run.first;
        run.additive = e->additive;
        run.distance = Vector3::Distance(e->transform().position(), v.position);
        runs_.push_back(run);
    }
    // Sorting moves the runs only; each first still points at its unmoved slice of data_.
    // Particles within an emitter stay unsorted.
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.distance > b.distance; });
    return !runs_.empty();
}

void GlParticles::Draw(const CameraView& v) {
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, instances_);
    // Grows with headroom and never shrinks: 300 records against room for 256 make it 600.
    if (data_.size() > bufferCapacity_) bufferCapacity_ = data_.size() * 2;
    // A fresh store every frame, so the driver never waits for the previous frame's draw.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(ParticleInstance)), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data_.size() * sizeof(ParticleInstance)), data_.data());
    gl::UniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, v.viewProjection.m);
    // The camera's right and up in the world: the rows of the view matrix.
    const float right[3] = {v.view.At(0, 0), v.view.At(0, 1), v.view.At(0, 2)};
    const float up[3] = {v.view.At(1, 0), v.view.At(1, 1), v.view.At(1, 2)};
    gl::Uniform3fv(program_.Uniform("uCameraRight"), 1, right);
    gl::Uniform3fv(program_.Uniform("uCameraUp"), 1, up);
    const GLint additive = program_.Uniform("uAdditive");
    // Source alpha 0 adds to the target and 1 replaces it, so additive and ordinary runs can share
    // one blend state and stay in distance order.
    gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    const GLsizei stride = sizeof(ParticleInstance);
    for (const Run& run : runs_) {
        // Each instanced call counts from instance 0, so the attribute pointers are moved to the
        // run's first record instead.
        const size_t base = run.first * sizeof(ParticleInstance);
        auto attribute = [&](GLuint location, size_t offset) {
            gl::EnableVertexAttribArray(location);
            gl::VertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
            gl::VertexAttribDivisor(location, 1);
        };
        attribute(1, offsetof(ParticleInstance, positionSize));
        attribute(2, offsetof(ParticleInstance, color));
        attribute(3, offsetof(ParticleInstance, stretch));
        gl::Uniform1i(additive, run.additive ? 1 : 0);
        gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
    }
    gl::Enable(GL_CULL_FACE);
    gl::BindVertexArray(0);
}

}  // namespace engine
