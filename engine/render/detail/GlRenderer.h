#pragma once
// GlRenderer: draws the views the render system worked out, with OpenGL 3.3 / ES 3.0.
// Per camera (in depth order): shadow map, clear, opaque meshes front to back, skid marks,
// the sky gradient (full shading), blended meshes back to front, trails, particles, flares. With antialiasing the cameras draw into a
// multisampled target that is resolved into the window at the end of the frame, before the
// GUI is drawn on top.

#include "engine/render/CameraView.h"
#include "engine/render/detail/GlBatch.h"
#include "engine/render/detail/GlInstances.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlParticles.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlTargets.h"
#include "engine/render/detail/Shaders.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderSystem;
struct QualityLevel;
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
    /// GL programs alive: the lit variants built, the batch and shadow programs, the sky's and
    /// the particles' when the level uses them.
    int livePrograms() const;

private:
    GlRenderer() = default;
    bool Init(std::string* error);
    void DrawShadowMap(const CameraView& v);
    /// A variant of the lit program (shaders::LitDefines) with its per-draw uniform locations.
    struct LitProgram {
        GlProgram program;
        GLint blend = -1, receive = -1;
        GLint localPosRange = -1, localColor = -1, localSpot = -1, localSpotInner = -1;
        bool look = false;        ///< full shading: takes its colours in linear light
        int localLights = 0;      ///< the local lights its loop runs over (the variant's count)
        unsigned viewSerial = 0;  ///< the view whose uniforms it holds
        int lights = -1;          ///< the view's local lights it holds (bit mask), -1 none yet
        unsigned lastFrame = 0;   ///< the frame it last drew in (frame_)
    };
    /// The per-view uniforms of the lit programs, worked out once per view.
    struct ViewUniforms {
        bool shadows = false;
        int dirCount = 0, localCount = 0, shadowMode = 0;
        int fogMode = 0;  ///< 0 none, 1 + FogMode (compiled into the lit variant)
        float dirDirection[3 * CameraView::kMaxDirectionalLights] = {}, dirColor[3 * CameraView::kMaxDirectionalLights] = {};
        float posRange[4 * CameraView::kMaxLocalLights] = {}, color[3 * CameraView::kMaxLocalLights] = {};
        float spot[4 * CameraView::kMaxLocalLights] = {}, inner[CameraView::kMaxLocalLights] = {};
        // The same colours in linear light, and the hemisphere, for the full-shading variants.
        float dirColorLinear[3 * CameraView::kMaxDirectionalLights] = {}, colorLinear[3 * CameraView::kMaxLocalLights] = {};
        float ambientSky[3] = {}, ambientGround[3] = {}, skyReflect[3] = {};
        float shadowMatrix[16] = {};
        float shadowTexel = 0.0f;
        float eye[3] = {};  ///< the camera's position: where a padding light sits
    };
    bool BuildLit(int variant, std::string* error);
    /// The lit variant a mesh draws with. Full shading on a software GL shares programs (each
    /// costs the driver over a megabyte): untextured meshes take the textured variant with
    /// the white texture, the local lights round up to an even count, padded with lights that
    /// add nothing, and matte surfaces take the glossy look (at roughness 1 and metalness 0
    /// its highlight, Fresnel and mirror terms are exactly zero), so the picture is the same
    /// and there are about a sixth as many.
    int LitVariantFor(bool textured, bool shadowed, int localLights, int look) const;
    /// Makes the variant current (building it on first use), its view uniforms up to date;
    /// nullptr when neither it nor the full variant builds.
    LitProgram* UseLit(int variant, const CameraView& v);
    void PrepareView(const CameraView& v, bool shadows);
    void UploadView(LitProgram& p, const CameraView& v);
    /// The local lights of the mask (bits index the view's lights), packed in order, then
    /// lights of no colour up to the program's count.
    void UploadLights(LitProgram& p, int mask);
    void SetFogUniforms(GlProgram& program, const CameraView& v, bool fog);
    /// Draws the items, those that share a mesh and every per-draw setting in one instanced
    /// call: opaque items grouped across the list (each group keeps its items' front-to-back
    /// order), blended ones only with their neighbours (back to front holds).
    void DrawMeshes(const CameraView& v, const std::vector<DrawItem>& items, bool blended);
    void DrawSkidMarks(const CameraView& v, const RenderSystem& system);
    void DrawTrails(const CameraView& v, const RenderSystem& system);
    /// Builds the sky and particle programs once the level uses them.
    void PrepareEffects(const QualityLevel& quality);
    /// The sky gradient where nothing opaque was drawn (full shading, cameras that clear to sky).
    void DrawSky(const CameraView& v);
    void DrawParticles(const CameraView& v, const RenderSystem& system);
    void DrawFlares(const CameraView& v, int width, int height);
    /// Lets the driver free its GLSL compiler once no program has been built for a while.
    void ReleaseCompilerWhenSettled();
    /// On a change of quality level, frees what the new level does not use: at once the
    /// targets, the shadow map and the sky and particle programs it has no use for; once the
    /// level has drawn for a while, the lit variants it did not draw with (a megabyte or more
    /// each in the driver), so memory returns to what the level costs from a fresh start.
    void ReleaseWhatTheLevelLeft(const QualityLevel& quality);

    static constexpr int kFullLit = shaders::kLitLookStep - 1;  ///< flat, every feature, eight lights
    std::array<std::unique_ptr<LitProgram>, shaders::kLitVariants> lit_;
    ViewUniforms view_;
    unsigned viewSerial_ = 0;
    GlProgram batch_, shadow_;
    std::unique_ptr<GlProgram> sky_;
    GLuint skyVao_ = 0;  ///< no attributes: the sky's corners come from gl_VertexID
    std::unique_ptr<GlParticles> particles_;
    bool skyReady_ = false, particlesReady_ = false;  ///< their programs built (on first use)
    GlMeshCache meshes_;
    std::unique_ptr<GlBatch> strips_;
    std::unique_ptr<GlInstances> instances_;
    MultisampleTarget msaa_;
    ScaledTarget scaled_;  ///< the 3D view below full resolution (QualityLevel::renderScale)
    ShadowMap shadowMap_;
    float pixelScale_ = 1.0f;  ///< target pixels per window pixel of the frame being drawn
    bool software_ = false;    ///< a CPU rasterizer: cheaper shadow look-ups, 3D scale capped
    GLuint white_ = 0;  ///< 1 x 1 white texture for untextured meshes
    int framesSinceBuild_ = 0;   ///< frames drawn since a program was last built
    bool compilerHeld_ = true;   ///< the driver's compiler may be in memory (a build since the release)
    unsigned frame_ = 0;         ///< frames drawn
    int drawnLevel_ = -1;        ///< the quality level of the last frame drawn
    unsigned levelFrame_ = 0;    ///< the frame the level last changed in
    bool levelLeftovers_ = false;  ///< lit variants of an earlier level may still be held
    const RenderSettings* settings_ = nullptr;  ///< of the world being drawn (during DrawFrame)
};

}  // namespace engine
