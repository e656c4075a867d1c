#pragma once
// GlMeshCache: GPU copies (vertex array, vertex and index buffers) of the meshes drawn,
// keyed by Mesh::id(), re-uploaded when a mesh's version changes and dropped when a mesh has
// not been drawn for a while (so meshes freed by Assets::Clear do not pile up).

#include "engine/platform/GlApi.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    long long lastUsedFrame = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The GPU copy of a mesh, uploading it when new or changed; its vertex array is bound.
    const GpuMesh& Bind(const Mesh& mesh);
    /// Starts a frame: drops copies not used for many frames.
    void NewFrame();

private:
    static void Release(GpuMesh& g);
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    long long frame_ = 0;
};

}  // namespace engine
