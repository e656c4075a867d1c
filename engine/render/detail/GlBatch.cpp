/*
 * Collects coloured triangles in a CPU list and sends them to the GPU in one draw call. The
 * constructor records the vertex layout in a vertex array, so it needs a current GL context.
 * Vertex and Quad append to the list; Draw uploads it, draws it and empties it for the next batch.
 */
#include "engine/render/detail/GlBatch.h"

#include <cstddef>

namespace engine {

GlBatch::GlBatch() {
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    // The buffer must be bound before the pointer calls below, because each stores the buffer
    // bound at that moment in the vertex array.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(BatchVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    gl::BindVertexArray(0);
}

GlBatch::~GlBatch() {
    if (!gl::Ready()) return;
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteBuffers(1, &vbo_);
}

void GlBatch::Vertex(Vector3 p, Vector2 uv, Color c) {
    vertices_.push_back({{p.x, p.y, p.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}});
}

// The corners run around the quad, with uv from (0, 0) at a to (1, 1) at c. Without an index
// buffer, a and c on the shared diagonal are added twice, making six vertices.
void GlBatch::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd) {
    Vertex(a, {0, 0}, ca);
    Vertex(b, {1, 0}, cb);
    Vertex(c, {1, 1}, cc);
    Vertex(a, {0, 0}, ca);
    Vertex(c, {1, 1}, cc);
    Vertex(d, {0, 1}, cd);
}

void GlBatch::Draw() {
    if (vertices_.empty()) return;
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(BatchVertex);
    // Doubling leaves room to grow: 100 vertices set the capacity to 200, a later 150 keeps it,
    // and 201 raises it to 402.
    if (vertices_.size() > capacity_) capacity_ = vertices_.size() * 2;
    // A fresh store every draw, so the driver never waits for the previous draw's data.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BatchVertex)), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

}  // namespace engine
