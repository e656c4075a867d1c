#pragma once
// GlInstances: the per-instance data of instanced mesh draws (one record per drawn object:
// placement, normal matrix, colour, emission), streamed into one vertex buffer per pass. Drawing
// many objects that share a mesh and a shader variant in one call keeps a software rasterizer's
// per-draw set-up (state checks, constants, binning) out of the frame.
//
// The records sit at attribute locations 3..11 of the lit and shadow vertex shaders:
//   3..6  mat4 placement (the shadow pass puts its model-view-projection there)
//   7..9  mat3 normal matrix      10  vec4 colour      11  vec3 emission
//   12    vec2 surface: roughness, metalness (read by the full-shading variants only)

#include "engine/platform/GlApi.h"

#include <vector>

namespace engine {

struct InstanceRecord {
    float model[16];
    float normal[9];
    float color[4];
    float emission[3];
    float surface[2];
};

class GlInstances {
public:
    static constexpr GLuint kFirstLocation = 3;

    GlInstances();
    ~GlInstances();
    GlInstances(const GlInstances&) = delete;
    GlInstances& operator=(const GlInstances&) = delete;

    /// The records of the pass being built; Upload sends them.
    std::vector<InstanceRecord>& records() { return records_; }
    /// Puts the records into the buffer (a fresh store, so no draw still reading it waits).
    void Upload();
    /// Points the bound vertex array's instance attributes at the records from `first` on.
    void Point(size_t first);

private:
    std::vector<InstanceRecord> records_;
    GLuint vbo_ = 0;
};

}  // namespace engine
