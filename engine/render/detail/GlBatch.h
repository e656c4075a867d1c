#pragma once
// GlBatch: triangles built on the CPU every frame (trails, skid marks, flares), streamed into
// one vertex buffer and drawn with the batch shader.

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/platform/GlApi.h"

#include <vector>

namespace engine {

struct BatchVertex {
    float position[3];
    float uv[2];
    float color[4];
};

class GlBatch {
public:
    GlBatch();
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    void Vertex(Vector3 p, Vector2 uv, Color c);
    /// Two triangles a-b-c, a-c-d.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd);
    /// Uploads and draws what was added (the batch program must be in use).
    void Draw();

private:
    std::vector<BatchVertex> vertices_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;  ///< vertices the buffer holds
};

}  // namespace engine
