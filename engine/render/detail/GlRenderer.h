#pragma once
// GlRenderer: draws the views the render system worked out, with OpenGL 3.3 / ES 3.0.
// Per camera (in depth order): shadow map, clear, opaque meshes front to back, skid marks,
// blended meshes back to front, trails, flares. With antialiasing the cameras draw into a
// multisampled target that is resolved into the window at the end of the frame, before the
// GUI is drawn on top.

#include "engine/render/CameraView.h"
#include "engine/render/detail/GlBatch.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlTargets.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderSystem;
struct RenderSettings;

class GlRenderer {
public:
    /// Needs the window's context to be current; nullptr with *error set when the shaders
    /// do not build.
    static std::unique_ptr<GlRenderer> Create(std::string* error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void DrawFrame(const std::vector<CameraView>& views, const RenderSystem& system);
    /// Reads the window's back buffer (after the GUI draw, before the swap) into a PNG.
    bool WriteScreenshot(const std::string& file);

private:
    GlRenderer() = default;
    bool Init(std::string* error);
    void DrawShadowMap(const CameraView& v);
    void SetViewUniforms(const CameraView& v, bool shadows);
    void SetFogUniforms(GlProgram& program, const CameraView& v, bool fog);
    void DrawMeshes(const CameraView& v, const std::vector<DrawItem>& items, bool blended);
    void DrawSkidMarks(const CameraView& v, const RenderSystem& system);
    void DrawTrails(const CameraView& v, const RenderSystem& system);
    void DrawFlares(const CameraView& v, int width, int height);

    GlProgram lit_, batch_, shadow_;
    GlMeshCache meshes_;
    std::unique_ptr<GlBatch> strips_;
    MultisampleTarget msaa_;
    ShadowMap shadowMap_;
    GLuint white_ = 0;  ///< 1 x 1 white texture for untextured meshes
    const RenderSettings* settings_ = nullptr;  ///< of the world being drawn (during DrawFrame)
};

}  // namespace engine
