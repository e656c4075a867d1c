/*
 * Streams per-instance records to GL and describes their layout to the bound vertex array. Fill
 * records(), call Upload once, then bind each mesh's vertex array and call Point before its
 * instanced draw.
 */
#include "engine/render/detail/GlInstances.h"

#include <cstddef>

namespace engine {

GlInstances::GlInstances() { gl::GenBuffers(1, &vbo_); }

GlInstances::~GlInstances() {
    if (gl::Ready()) gl::DeleteBuffers(1, &vbo_);
}

void GlInstances::Upload() {
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records_.size() * sizeof(InstanceRecord)), records_.data(),
                   GL_STREAM_DRAW);
}

// The start record is built into the attribute offsets, so a draw's instance 0 reads record
// `first`. A record is 34 floats, 136 bytes: with first = 2, base is 272.
void GlInstances::Point(size_t first) {
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(InstanceRecord);
    const size_t base = first * sizeof(InstanceRecord);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        gl::VertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column.
    for (GLuint column = 0; column < 4; ++column)
        attribute(kFirstLocation + column, 4, offsetof(InstanceRecord, model) + column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        attribute(kFirstLocation + 4 + column, 3, offsetof(InstanceRecord, normal) + column * 3 * sizeof(float));
    attribute(kFirstLocation + 7, 4, offsetof(InstanceRecord, color));
    attribute(kFirstLocation + 8, 3, offsetof(InstanceRecord, emission));
    attribute(kFirstLocation + 9, 2, offsetof(InstanceRecord, surface));
}

}  // namespace engine
