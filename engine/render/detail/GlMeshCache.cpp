/*
 * Keeps one set of GL buffers per mesh id, filled when a mesh is first bound and refilled when its
 * version changes. NewFrame advances the frame counter that Bind stamps on entries, and
 * periodically frees those left unused.
 */
#include "engine/render/detail/GlMeshCache.h"

#include "engine/render/Mesh.h"

#include <cstddef>

namespace engine {

namespace {
constexpr GLuint kVertexColorLocation = 13;
constexpr long long kUnusedFrames = 600;  // about 10 s at 60 fps
}

GlMeshCache::~GlMeshCache() {
    if (!gl::Ready()) return;  // the context (and with it every buffer) is already gone
    for (auto& [id, g] : meshes_) Release(g);
}

void GlMeshCache::Release(GpuMesh& g) {
    gl::DeleteVertexArrays(1, &g.vao);
    gl::DeleteBuffers(1, &g.vbo);
    gl::DeleteBuffers(1, &g.ibo);
    // Zeroing the names makes Bind see an entry without buffers.
    g = {};
}

void GlMeshCache::NewFrame() {
    ++frame_;
    // Sweeps only every 120th frame, so an entry can outlive the limit: one last used at frame 120
    // is exactly 600 old at 720, stays, and goes at 840. References returned by Bind must not be
    // kept across this call.
    if (frame_ % 120 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsedFrame > kUnusedFrames) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

const GpuMesh& GlMeshCache::Bind(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastUsedFrame = frame_;
    // Both paths leave the mesh's vertex array bound, ready for instance attributes and the draw.
    // A changed version reuses the same GL names and replaces their contents.
    if (g.vao && g.version == mesh.version()) {
        gl::BindVertexArray(g.vao);
        return g;
    }
    if (!g.vao) {
        gl::GenVertexArrays(1, &g.vao);
        gl::GenBuffers(1, &g.vbo);
        gl::GenBuffers(1, &g.ibo);
    }
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                   GL_STATIC_DRAW);
    // The vertex array remembers the index buffer binding, so this must come after
    // BindVertexArray; later binds then need only the vertex array.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                   GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // The vertex colour sits past the per-instance locations (GlInstances: 3..12).
    gl::EnableVertexAttribArray(kVertexColorLocation);
    // GL_TRUE normalizes the bytes to 0..1, so 255 reaches the shader as 1.0 and 51 as 0.2.
    gl::VertexAttribPointer(kVertexColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    g.version = mesh.version();
    return g;
}

}  // namespace engine
