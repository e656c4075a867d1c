#include "engine/render/detail/GlRenderer.h"

// [SECTION] set-up
// [SECTION] frame
// [SECTION] meshes and shadows
// [SECTION] skid marks, trails, flares
// [SECTION] sky and particles
// [SECTION] screenshots

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Flare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/ImageFiles.h"
#include "engine/render/detail/Shaders.h"

#include <algorithm>
#include <array>

namespace engine {

// [SECTION] set-up

static_assert(shaders::kLitMaxDirectionalLights == CameraView::kMaxDirectionalLights);
static_assert(shaders::kLitMaxLocalLights == CameraView::kMaxLocalLights);

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    // Comes before any other GL call, since Init creates shaders and textures straight away.
    if (!gl::Ready()) {
        if (error) *error = "no OpenGL context";
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Init(error)) return nullptr;
    return r;
}

namespace {
/// Whether the GL draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader). A browser
/// names its GL "WebKit WebGL" and the real one under UNMASKED_RENDERER_WEBGL where it tells.
bool SoftwareGl() {
    constexpr GLenum kUnmaskedRenderer = 0x9246;  // WEBGL_debug_renderer_info
    std::string renderer;
    for (GLenum name : {static_cast<GLenum>(GL_RENDERER), kUnmaskedRenderer}) {
        if (const auto* text = reinterpret_cast<const char*>(gl::GetString(name))) renderer += std::string(text) + " ";
        while (gl::GetError() != GL_NO_ERROR) {}  // a GL without the second name refuses it
    }
    bool software = false;
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader"}) software = software || renderer.find(cpu) != std::string::npos;
    Log::Info("Render: GL ", renderer, software ? "(software: 3D scale and shadow look-ups reduced)" : "");
    return software;
}
}  // namespace

bool GlRenderer::Init(std::string* error) {
    std::string why;
    // The flat variant with every feature is built now (a shader that does not build is an
    // error at start) and let go again: with its eight light loops unrolled it holds about 2 MB
    // of driver memory, and few meshes need it (UseLit builds it again then). The others are
    // built on first use; the full-shading looks share its source, built in every look by the
    // shader tests.
    if (!BuildLit(kFullLit, &why) || !batch_.Build(shaders::kBatchVertex, shaders::kBatchFragment, &why) ||
        !shadow_.Build(shaders::kShadowVertex, shaders::kShadowFragment, &why)) {
        if (error) *error = why;
        return false;
    }
    lit_[static_cast<size_t>(kFullLit)].reset();
    strips_ = std::make_unique<GlBatch>();
    instances_ = std::make_unique<GlInstances>();
    software_ = SoftwareGl();
    const unsigned char white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

bool GlRenderer::BuildLit(int variant, std::string* error) {
    framesSinceBuild_ = 0;
    compilerHeld_ = true;
    auto p = std::make_unique<LitProgram>();
    const std::string prelude = std::string(gl::ShaderPrelude()) + shaders::LitDefines(variant);
    if (!p->program.Build(shaders::kLitVertex, shaders::kLitFragment, error, prelude.c_str())) return false;
    GlProgram& g = p->program;
    g.Use();
    gl::Uniform1i(g.Uniform("uTexture"), 0);
    gl::Uniform1i(g.Uniform("uShadowMap"), 1);
    p->look = shaders::LitLook(variant) > 0;
    p->localLights = shaders::LitLocalLights(variant);
    p->blend = g.Uniform("uBlend"), p->receive = g.Uniform("uReceiveShadows");
    p->localPosRange = g.Uniform("uLocalPosRange"), p->localColor = g.Uniform("uLocalColor");
    p->localSpot = g.Uniform("uLocalSpot"), p->localSpotInner = g.Uniform("uLocalSpotInner");
    lit_[static_cast<size_t>(variant)] = std::move(p);
    return true;
}

GlRenderer::LitProgram* GlRenderer::UseLit(int variant, const CameraView& v) {
    if (!lit_[static_cast<size_t>(variant)]) {
        std::string why;
        if (!BuildLit(variant, &why)) {
            Log::Warning("Lit shader variant ", variant, " does not build (", why, "); the full one draws instead");
            // The full variant of the same look; the flat one built at start, so only running
            // out of memory stops it now.
            variant = (shaders::LitLook(variant) + 1) * shaders::kLitLookStep - 1;
            if (!lit_[static_cast<size_t>(variant)] && !BuildLit(variant, &why)) {
                Log::Error("Lit shader does not build again (", why, "); the mesh is not drawn");
                return nullptr;
            }
        }
    }
    LitProgram& p = *lit_[static_cast<size_t>(variant)];
    p.lastFrame = frame_;
    p.program.Use();
    if (p.viewSerial != viewSerial_) UploadView(p, v);
    return &p;
}

namespace {
/// Frames after which the programs in use have been built: variants are built in the first
/// frames that draw what needs them (about two seconds).
constexpr int kSettledFrames = 120;
}  // namespace

void GlRenderer::ReleaseCompilerWhenSettled() {
    // After a while without a build the compiler goes (Mesa's GLSL built-in functions alone
    // are about 6 MB). A later build brings it back at the cost of a few milliseconds.
    if (!compilerHeld_ || ++framesSinceBuild_ < kSettledFrames) return;
    if (gl::ReleaseShaderCompiler) gl::ReleaseShaderCompiler();
    compilerHeld_ = false;
}

void GlRenderer::ReleaseWhatTheLevelLeft(const QualityLevel& quality) {
    const int level = QualitySettings::GetQualityLevel();
    if (level != drawnLevel_) {
        levelLeftovers_ = drawnLevel_ >= 0;
        drawnLevel_ = level;
        levelFrame_ = frame_;
        if (quality.antiAliasing < 2) msaa_.Release();
        if (!quality.shadows) shadowMap_.Release();
        if (!quality.fullShading && sky_) {
            sky_.reset();
            skyReady_ = false;
            gl::DeleteVertexArrays(1, &skyVao_);
            skyVao_ = 0;
        }
        if (quality.particlesPerEmitter == 0 && particles_) {
            particles_.reset();
            particlesReady_ = false;
        }
    }
    // Variants the level shares with the one before are kept; the rest go once it has drawn
    // long enough to have built what it uses (one it needs later is built again then).
    if (!levelLeftovers_ || frame_ - levelFrame_ < static_cast<unsigned>(kSettledFrames)) return;
    levelLeftovers_ = false;
    int released = 0;
    for (std::unique_ptr<LitProgram>& p : lit_)
        if (p && p->lastFrame < levelFrame_) p.reset(), ++released;
    if (released) Log::Info("Render: ", released, " lit programs of the earlier quality level released");
}

int GlRenderer::livePrograms() const {
    int live = 2 + (sky_ ? 1 : 0) + (particles_ ? 1 : 0);  // batch and shadow always
    for (const std::unique_ptr<LitProgram>& p : lit_) live += p ? 1 : 0;
    return live;
}

GlRenderer::~GlRenderer() {
    if (!gl::Ready()) return;
    if (white_) gl::DeleteTextures(1, &white_);
    if (skyVao_) gl::DeleteVertexArrays(1, &skyVao_);
}

// [SECTION] frame

namespace {
void SetColor3(GLint location, Color c, float k = 1.0f) {
    const float v[3] = {c.r * k, c.g * k, c.b * k};
    gl::Uniform3fv(location, 1, v);
}

/// Upper 3 x 3 of the inverse transpose: turns normals with non-uniform scale.
std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
    // Listed column by column, as the upload with GL_FALSE expects. With a scale of (2, 1, 1) the
    // normal (1, 1, 0) becomes (0.5, 1, 0), which is still perpendicular to the stretched surface
    // direction (2, -1, 0); the model matrix itself would tilt it.
    Matrix4x4 n = model.Inverse().Transposed();
    return {n.At(0, 0), n.At(1, 0), n.At(2, 0), n.At(0, 1), n.At(1, 1), n.At(2, 1), n.At(0, 2), n.At(1, 2), n.At(2, 2)};
}

/// sRGB to linear light as the full-shading shaders take their colours (gamma 2: a square).
float Linear(float c) { return c * c; }
/// A light's colour x intensity in linear light. The intensity scales the sRGB colour, so one
/// light on a surface gives the flat-shaded brightness; several add up in linear light.
void PutLinear(float* out, Color c, float k = 1.0f) {
    out[0] = Linear(c.r * k), out[1] = Linear(c.g * k), out[2] = Linear(c.b * k);
}

/// Not matte: full shading gives it the highlight variant.
bool Glossy(const MeshRenderer& r) { return r.EffectiveRoughness() < 1.0f || r.EffectiveMetalness() > 0.0f; }

/// The shaders' fog mode: 0 none, 1 + FogMode.
int ShaderFogMode(const RenderSettings& s) { return s.fog ? 1 + static_cast<int>(s.fogMode) : 0; }

/// Viewport and scissor on a view's rectangle (window pixels), `scale` target pixels each.
void ScissorTo(const Rect& window, float scale) {
    const Rect r{window.x * scale, window.y * scale, window.width * scale, window.height * scale};
    int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    int w = std::max(0, static_cast<int>(r.width + 0.5f)), h = std::max(0, static_cast<int>(r.height + 0.5f));
    gl::Viewport(x, y, w, h);
    gl::Scissor(x, y, w, h);
}

}  // namespace

void GlRenderer::DrawFrame(const std::vector<CameraView>& views, const RenderSystem& system) {
    meshes_.NewFrame();
    ++frame_;
    const QualityLevel& quality = QualitySettings::Current();
    ReleaseWhatTheLevelLeft(quality);
    ReleaseCompilerWhenSettled();
    settings_ = &system.settings();
    const int width = Screen::width(), height = Screen::height();
    PrepareEffects(quality);
    // The 3D view at its scale: drawn into a smaller target, scaled up at the end.
    float scale = Mathf::Clamp(quality.renderScale, 0.25f, 1.0f);
    if (software_) scale = Mathf::Min(scale, QualitySettings::SoftwareRenderScale);
    const int targetWidth = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
    const int targetHeight = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
    const bool scaled = scale < 1.0f && scaled_.Bind(targetWidth, targetHeight);
    if (!(scale < 1.0f)) scaled_.Release();
    const int drawWidth = scaled ? targetWidth : width, drawHeight = scaled ? targetHeight : height;
    pixelScale_ = scaled ? static_cast<float>(targetWidth) / static_cast<float>(width) : 1.0f;
    const bool multisampled = msaa_.Bind(drawWidth, drawHeight, quality.antiAliasing);
    auto bindTarget = [&] {
        if (multisampled) msaa_.Bind(drawWidth, drawHeight, quality.antiAliasing);
        else gl::BindFramebuffer(GL_FRAMEBUFFER, scaled ? scaled_.framebuffer() : 0);
    };
    bindTarget();

    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, drawWidth, drawHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const CameraView& v : views) {
        const bool shadows = v.shadowLight && quality.shadows && shadowMap_.BindForDrawing(quality.shadowResolution, !software_, software_);
        if (shadows) {
            DrawShadowMap(v);
            bindTarget();
        }
        gl::Enable(GL_SCISSOR_TEST);
        ScissorTo(v.pixelRect, pixelScale_);
        gl::DepthMask(GL_TRUE);
        Color clear = v.camera->clearFlags == CameraClearFlags::Sky ? system.settings().skyColor : v.camera->backgroundColor;
        gl::ClearColor(clear.r, clear.g, clear.b, 1.0f);
        switch (v.camera->clearFlags) {
            case CameraClearFlags::Sky:
            case CameraClearFlags::SolidColor: gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Depth: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }

        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::Disable(GL_BLEND);
        PrepareView(v, shadows);
        DrawMeshes(v, v.opaque, false);
        DrawSky(v);

        gl::Enable(GL_BLEND);
        gl::DepthMask(GL_FALSE);
        DrawSkidMarks(v, system);
        DrawMeshes(v, v.blended, true);
        DrawTrails(v, system);
        DrawParticles(v, system);
        DrawFlares(v, width, height);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }

    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindVertexArray(0);
    if (multisampled) msaa_.ResolveTo(scaled ? scaled_.framebuffer() : 0);
    if (scaled) scaled_.ScaleToWindow(width, height);
    gl::Viewport(0, 0, width, height);
}

void GlRenderer::SetFogUniforms(GlProgram& p, const CameraView& v, bool fog) {
    const RenderSettings& s = settings_ ? *settings_ : RenderSettings::Current();
    int mode = fog ? ShaderFogMode(s) : 0;
    gl::Uniform1i(p.Uniform("uFogMode"), mode);
    SetColor3(p.Uniform("uFogColor"), s.fogColor);
    const float params[3] = {s.fogStartDistance, s.fogEndDistance, s.fogDensity};
    gl::Uniform3fv(p.Uniform("uFogParams"), 1, params);
    const float eye[3] = {v.position.x, v.position.y, v.position.z};
    gl::Uniform3fv(p.Uniform("uCameraPos"), 1, eye);
}

void GlRenderer::PrepareView(const CameraView& v, bool shadows) {
    ++viewSerial_;
    ViewUniforms& u = view_;
    u = ViewUniforms{};
    u.shadows = shadows;
    u.eye[0] = v.position.x, u.eye[1] = v.position.y, u.eye[2] = v.position.z;

    // Directional lights, the shadow caster first (the shader shadows light 0 only).
    std::vector<const Light*> directional(v.directionalLights.begin(), v.directionalLights.end());
    if (shadows)
        std::stable_partition(directional.begin(), directional.end(), [&](const Light* l) { return l == v.shadowLight; });
    for (const Light* l : directional) {
        if (u.dirCount == CameraView::kMaxDirectionalLights) break;
        Vector3 d = l->direction().Normalized();
        float k = l->intensity;
        const float dd[3] = {d.x, d.y, d.z}, cc[3] = {l->color.r * k, l->color.g * k, l->color.b * k};
        std::copy(dd, dd + 3, u.dirDirection + 3 * u.dirCount);
        std::copy(cc, cc + 3, u.dirColor + 3 * u.dirCount);
        PutLinear(u.dirColorLinear + 3 * u.dirCount, l->color, k);
        ++u.dirCount;
    }

    for (const Light* l : v.localLights) {
        if (u.localCount == CameraView::kMaxLocalLights) break;
        Vector3 p = l->transform().position(), d = l->direction().Normalized();
        float k = l->intensity;
        float* pr = u.posRange + 4 * u.localCount;
        pr[0] = p.x, pr[1] = p.y, pr[2] = p.z, pr[3] = l->range;
        float* c = u.color + 3 * u.localCount;
        c[0] = l->color.r * k, c[1] = l->color.g * k, c[2] = l->color.b * k;
        PutLinear(u.colorLinear + 3 * u.localCount, l->color, k);
        float* s = u.spot + 4 * u.localCount;
        s[0] = d.x, s[1] = d.y, s[2] = d.z;
        if (l->lightType == LightType::Spot) {
            // The same cone as Light::Illuminate: full strength inside 80 % of the half-angle.
            s[3] = Mathf::Cos(l->spotAngle * 0.5f * Mathf::Deg2Rad);
            u.inner[u.localCount] = Mathf::Cos(l->spotAngle * 0.4f * Mathf::Deg2Rad);
        } else {
            s[3] = -2.0f;  // every direction is inside
            u.inner[u.localCount] = -1.0f;
        }
        ++u.localCount;
    }

    const RenderSettings& s = settings_ ? *settings_ : RenderSettings::Current();
    u.fogMode = ShaderFogMode(s);
    // Hemisphere ambient: the scene's ambient from above, its ground colour from below, and
    // what ambient emitters add on top of the settings (the view's ambient is both) to each.
    const Color base = s.Ambient();
    float extra[3];
    PutLinear(extra, {Mathf::Max(0.0f, v.ambient.r - base.r), Mathf::Max(0.0f, v.ambient.g - base.g), Mathf::Max(0.0f, v.ambient.b - base.b), 1});
    PutLinear(u.ambientSky, s.ambientColor, s.ambientIntensity);
    PutLinear(u.ambientGround, s.Ground(), s.ambientIntensity);
    for (int i = 0; i < 3; ++i) u.ambientSky[i] += extra[i], u.ambientGround[i] += extra[i];
    PutLinear(u.skyReflect, s.Zenith());
    const QualityLevel& quality = QualitySettings::Current();
    u.shadowMode = shadows ? (quality.softShadows && !software_ ? 2 : 1) : 0;
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : 0);
    gl::ActiveTexture(GL_TEXTURE0);
    if (shadows) {
        // Clip space -1..1 to texture space 0..1.
        Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});
        Matrix4x4 shadowMatrix = bias * v.shadowViewProjection;
        std::copy(shadowMatrix.m, shadowMatrix.m + 16, u.shadowMatrix);
        u.shadowTexel = 1.0f / static_cast<float>(std::max(1, shadowMap_.resolution()));
    }
}

void GlRenderer::UploadLights(LitProgram& p, int mask) {
    p.lights = mask;
    constexpr int kMax = CameraView::kMaxLocalLights;
    float posRange[4 * kMax], color[3 * kMax], spot[4 * kMax], inner[kMax];
    int n = 0;
    for (int i = 0; i < view_.localCount; ++i) {
        if (!(mask & (1 << i))) continue;
        std::copy_n(view_.posRange + 4 * i, 4, posRange + 4 * n);
        std::copy_n(view_.color + 3 * i, 3, color + 3 * n);
        std::copy_n(view_.spot + 4 * i, 4, spot + 4 * n);
        inner[n] = view_.inner[i];
        ++n;
    }
    if (p.look) {
        n = 0;
        for (int i = 0; i < view_.localCount; ++i)
            if (mask & (1 << i)) std::copy_n(view_.colorLinear + 3 * i, 3, color + 3 * n++);
    }
    // A shared variant's spare passes: a light at the eye (never at the pixel, so nothing
    // divides by zero), lit all round, of no colour: each adds exactly zero.
    for (; n < std::min(p.localLights, kMax); ++n) {
        const float pad[4] = {view_.eye[0], view_.eye[1], view_.eye[2], 1.0f}, all[4] = {0.0f, 0.0f, 0.0f, -2.0f};
        std::copy_n(pad, 4, posRange + 4 * n);
        std::fill_n(color + 3 * n, 3, 0.0f);
        std::copy_n(all, 4, spot + 4 * n);
        inner[n] = -1.0f;
    }
    if (!n) return;
    gl::Uniform4fv(p.localPosRange, n, posRange);
    gl::Uniform3fv(p.localColor, n, color);
    gl::Uniform4fv(p.localSpot, n, spot);
    gl::Uniform1fv(p.localSpotInner, n, inner);
}

void GlRenderer::UploadView(LitProgram& lit, const CameraView& v) {
    lit.viewSerial = viewSerial_;
    GlProgram& p = lit.program;
    const ViewUniforms& u = view_;
    gl::UniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, v.viewProjection.m);
    SetFogUniforms(p, v, true);
    // All of them (unused ones zero): the fallback variant may light more than the view has.
    gl::Uniform3fv(p.Uniform("uDirDirection"), CameraView::kMaxDirectionalLights, u.dirDirection);
    if (lit.look) {
        gl::Uniform3fv(p.Uniform("uAmbient"), 1, u.ambientSky);
        gl::Uniform3fv(p.Uniform("uGroundAmbient"), 1, u.ambientGround);
        gl::Uniform3fv(p.Uniform("uSkyReflect"), 1, u.skyReflect);
        gl::Uniform1f(p.Uniform("uExposure"), (settings_ ? *settings_ : RenderSettings::Current()).exposure);
        gl::Uniform3fv(p.Uniform("uDirColor"), CameraView::kMaxDirectionalLights, u.dirColorLinear);
    } else {
        SetColor3(p.Uniform("uAmbient"), v.ambient);
        gl::Uniform3fv(p.Uniform("uDirColor"), CameraView::kMaxDirectionalLights, u.dirColor);
    }
    lit.lights = -1;
    gl::Uniform1i(p.Uniform("uShadowMode"), u.shadowMode);
    if (u.shadows) {
        gl::UniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, u.shadowMatrix);
        gl::Uniform1f(p.Uniform("uShadowTexel"), u.shadowTexel);
    }
}

// [SECTION] meshes and shadows

void GlRenderer::DrawShadowMap(const CameraView& v) {
    const int res = shadowMap_.resolution();
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, res, res);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(2.0f, shadowMap_.OffsetUnits(4.0f));
    shadow_.Use();
    // One instanced draw per mesh and winding; depth needs no order. Closed meshes draw their
    // front faces only (the back ones lie behind them); thin and open shapes cast from both sides.
    std::vector<InstanceRecord>& records = instances_->records();
    records.clear();
    struct Caster {
        Mesh* mesh;
        bool mirrored;
        std::vector<const DrawItem*> items;
    };
    std::vector<Caster> casters;
    for (const DrawItem& item : v.shadowCasters) {
        Mesh* mesh = item.mesh;
        if (!mesh || mesh->indices.empty()) continue;
        const bool mirrored = item.model.Determinant3x3() < 0.0f;
        auto group = std::find_if(casters.begin(), casters.end(), [&](const Caster& c) { return c.mesh == mesh && c.mirrored == mirrored; });
        if (group == casters.end()) group = casters.insert(casters.end(), {mesh, mirrored, {}});
        group->items.push_back(&item);
    }
    for (const Caster& c : casters)
        for (const DrawItem* item : c.items) {
            InstanceRecord& r = records.emplace_back();
            Matrix4x4 m = v.shadowViewProjection * item->model;
            std::copy(m.m, m.m + 16, r.model);
        }
    instances_->Upload();
    size_t first = 0;
    for (const Caster& c : casters) {
        if (c.mesh->closed) {
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(GL_BACK);
            gl::FrontFace(c.mirrored ? GL_CCW : GL_CW);  // the light's view flips z like a camera's
        } else {
            gl::Disable(GL_CULL_FACE);
        }
        const GpuMesh& g = meshes_.Bind(*c.mesh);
        instances_->Point(first);
        gl::DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(c.items.size()));
        first += c.items.size();
    }
    gl::FrontFace(GL_CW);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

namespace {
/// What one instanced draw shares: everything but the per-instance record.
struct DrawKey {
    Mesh* mesh = nullptr;
    int variant = 0, lights = 0;  ///< shader variant, local lights (bit mask of the view's)
    GLuint texture = 0;
    BlendMode blend = BlendMode::Opaque;
    bool receive = false, mirrored = false;
    bool operator==(const DrawKey&) const = default;
};
struct DrawGroup {
    DrawKey key;
    std::vector<const DrawItem*> items;
};
}  // namespace

int GlRenderer::LitVariantFor(bool textured, bool shadowed, int localLights, int look) const {
    if (software_ && look > 0) {
        textured = true;
        shadowed = view_.shadows;
        localLights = std::min(localLights + localLights % 2, shaders::kLitMaxLocalLights);
        look = shaders::kLitLooks - 1;  // a matte surface through the glossy formula adds exactly nothing
    }
    return shaders::LitVariant(textured, shadowed, localLights, view_.dirCount, view_.fogMode, look);
}

void GlRenderer::DrawMeshes(const CameraView& v, const std::vector<DrawItem>& items, bool blended) {
    const bool fullShading = QualitySettings::Current().fullShading;
    std::vector<DrawGroup> groups;
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        DrawKey key;
        key.mesh = item.mesh;
        if (!key.mesh || key.mesh->indices.empty()) continue;
        // Only the local lights whose range reaches the object are evaluated for its pixels.
        int reaching = 0;
        for (int i = 0; i < view_.localCount; ++i) {
            const Light& l = *v.localLights[static_cast<size_t>(i)];
            if (Vector3::Distance(l.transform().position(), item.center) < l.range + item.radius) key.lights |= 1 << i, ++reaching;
        }
        Texture* texture = r.EffectiveTexture();
        key.texture = texture ? texture->NativeHandle() : 0;
        key.variant = LitVariantFor(key.texture != 0, view_.shadows && item.inShadow, reaching, !fullShading ? 0 : Glossy(r) ? 2 : 1);
        key.blend = r.EffectiveBlend();
        // A mesh outside the shadow map that draws with a shadowed variant looks nothing up.
        key.receive = r.receiveShadows && (item.inShadow || !shaders::LitShadowed(key.variant) || !view_.shadows);
        // The view flips z, so front faces turn clockwise on screen; a mirroring scale flips back.
        key.mirrored = item.model.Determinant3x3() < 0.0f;
        auto group = blended ? (groups.empty() || !(groups.back().key == key) ? groups.end() : groups.end() - 1)
                             : std::find_if(groups.begin(), groups.end(), [&](const DrawGroup& g) { return g.key == key; });
        if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
        group->items.push_back(&item);
    }
    if (groups.empty()) return;

    std::vector<InstanceRecord>& records = instances_->records();
    records.clear();
    for (const DrawGroup& group : groups)
        for (const DrawItem* item : group.items) {
            InstanceRecord& rec = records.emplace_back();
            std::copy(item->model.m, item->model.m + 16, rec.model);
            auto n = NormalMatrix(item->model);
            std::copy(n.begin(), n.end(), rec.normal);
            const MeshRenderer& r = *item->renderer;
            Color c = r.EffectiveColor(), e = r.EffectiveEmission();
            rec.color[0] = c.r, rec.color[1] = c.g, rec.color[2] = c.b, rec.color[3] = c.a;
            rec.emission[0] = e.r, rec.emission[1] = e.g, rec.emission[2] = e.b;
            rec.surface[0] = r.EffectiveRoughness(), rec.surface[1] = r.EffectiveMetalness();
        }
    instances_->Upload();

    GLuint boundTexture = 0;
    LitProgram* current = nullptr;
    size_t first = 0;
    for (const DrawGroup& group : groups) {
        const DrawKey& key = group.key;
        if (!current || current != lit_[static_cast<size_t>(key.variant)].get()) current = UseLit(key.variant, v);
        if (!current) {
            first += group.items.size();
            continue;
        }
        LitProgram& p = *current;
        if (p.lights != key.lights) UploadLights(p, key.lights);
        if (blended) {
            if (key.blend == BlendMode::Additive) gl::BlendFunc(GL_ONE, GL_ONE);
            else gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        gl::Uniform1i(p.blend, static_cast<int>(key.blend));
        gl::Uniform1f(p.receive, key.receive ? 1.0f : 0.0f);
        GLuint name = key.texture ? key.texture : white_;
        if (name != boundTexture) {
            gl::BindTexture(GL_TEXTURE_2D, name);
            boundTexture = name;
        }
        gl::FrontFace(key.mirrored ? GL_CCW : GL_CW);
        const GpuMesh& g = meshes_.Bind(*key.mesh);
        instances_->Point(first);
        gl::DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(group.items.size()));
        first += group.items.size();
    }
    gl::FrontFace(GL_CW);
}

// [SECTION] skid marks, trails, flares

void GlRenderer::DrawSkidMarks(const CameraView& v, const RenderSystem& system) {
    bool any = false;
    for (const SkidMarks* s : system.skidMarks()) {
        for (int i = 0; i < s->capacity(); ++i) {
            if (!s->HasSegment(i)) continue;
            const SkidMarks::Mark& m = *s->GetMark(i);
            const SkidMarks::Mark& last = *s->GetMark(m.lastIndex);
            Color a = s->color, b = s->color;
            // Each end fades by its own intensity and the quad blends between them: a colour alpha
            // of 0.8 with intensities 0.5 and 1 runs from 0.4 to 0.8.
            a.a *= last.intensity;
            b.a *= m.intensity;
            // The corners go round the outline, the older edge first, and the colours follow the
            // same order. Swapping the last two corners would cross the quad over itself.
            strips_->Quad(last.left, last.right, m.right, m.left, a, a, b, b);
            any = true;
        }
    }
    if (!any) return;
    batch_.Use();
    gl::UniformMatrix4fv(batch_.Uniform("uViewProjection"), 1, GL_FALSE, v.viewProjection.m);
    gl::Uniform1i(batch_.Uniform("uGlow"), 0);
    SetFogUniforms(batch_, v, true);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pulls the marks slightly towards the viewer so that they win the depth test against the
    // ground they lie on.
    gl::PolygonOffset(-1.0f, -2.0f);
    strips_->Draw();
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    // Blended meshes are drawn next and rely on culling being on.
    gl::Enable(GL_CULL_FACE);
}

void GlRenderer::DrawTrails(const CameraView& v, const RenderSystem& system) {
    for (const TrailRenderer* t : system.trails()) {
        const auto& pts = t->points();
        // A segment needs two points, and a positive time is needed for the division by t->time
        // below. With at least two points, size() - 1 is not 0 either.
        if (pts.size() < 2 || t->time <= 0.0f) continue;
        const double newest = pts.back().time;
        auto edge = [&](size_t i, Vector3& left, Vector3& right, Color& c) {
            // The direction runs from the previous point to the next one, or from or to the point
            // itself at the ends. Crossing it with the line to the camera turns the ribbon's flat
            // side to the viewer.
            Vector3 along = (i + 1 < pts.size() ? pts[i + 1].position : pts[i].position) - (i > 0 ? pts[i - 1].position : pts[i].position);
            Vector3 side = Vector3::Cross(along, v.position - pts[i].position).Normalized();
            // Age is measured from the trail's newest point, not from the clock. For point 2 of 5,
            // aged 0.5 with a time of 2, life is 0.75 and k is 0.5 * 0.75 = 0.375; a width of 0.4
            // then gives 0.075 to each side.
            float life = 1.0f - Mathf::Clamp01(static_cast<float>((newest - pts[i].time) / t->time));
            // Narrows and fades towards the oldest point.
            float k = (static_cast<float>(i) / static_cast<float>(pts.size() - 1)) * life;
            left = pts[i].position + side * (t->width * 0.5f * k);
            right = pts[i].position - side * (t->width * 0.5f * k);
            c = t->color;
            c.a *= k;
        };
        // Neighbouring segments compute their common edge from the same point, so the ribbon has
        // no gaps.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 l0, r0, l1, r1;
            Color c0, c1;
            edge(i, l0, r0, c0);
            edge(i + 1, l1, r1, c1);
            strips_->Quad(l0, r0, r1, l1, c0, c0, c1, c1);
        }
    }
    if (strips_->empty()) return;
    batch_.Use();
    gl::UniformMatrix4fv(batch_.Uniform("uViewProjection"), 1, GL_FALSE, v.viewProjection.m);
    gl::Uniform1i(batch_.Uniform("uGlow"), 0);
    SetFogUniforms(batch_, v, true);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    strips_->Draw();
    gl::Enable(GL_CULL_FACE);
}

void GlRenderer::DrawFlares(const CameraView& v, int width, int height) {
    if (v.flares.empty()) return;
    for (const FlareItem& f : v.flares) {
        float x = v.pixelRect.x + f.viewport.x * v.pixelRect.width;
        float y = v.pixelRect.y + f.viewport.y * v.pixelRect.height;
        float half = 0.5f * f.flare->size * v.pixelRect.height * Mathf::Sqrt(Mathf::Min(f.brightness, 4.0f));
        Color c = f.color;
        c.a = Mathf::Min(1.0f, f.brightness);
        strips_->Quad({x - half, y - half, 0}, {x + half, y - half, 0}, {x + half, y + half, 0}, {x - half, y + half, 0}, c, c, c, c);
    }
    batch_.Use();
    Matrix4x4 pixels = Matrix4x4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1.0f, 1.0f);
    gl::UniformMatrix4fv(batch_.Uniform("uViewProjection"), 1, GL_FALSE, pixels.m);
    gl::Uniform1i(batch_.Uniform("uGlow"), 1);
    SetFogUniforms(batch_, v, false);
    // The quads are placed in window pixels; the viewport maps them onto the target.
    gl::Viewport(0, 0, static_cast<int>(static_cast<float>(width) * pixelScale_ + 0.5f),
                 static_cast<int>(static_cast<float>(height) * pixelScale_ + 0.5f));
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    strips_->Draw();
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    ScissorTo(v.pixelRect, pixelScale_);
}

// [SECTION] sky and particles

void GlRenderer::PrepareEffects(const QualityLevel& quality) {
    // Built in the first frame of a level that uses them, with that frame's lit variants, so
    // the compiler is let go once (a first skid later would bring it back); the flat-shaded
    // level 0 never builds them.
    std::string why;
    if (quality.fullShading && !skyVao_) {
        framesSinceBuild_ = 0;
        compilerHeld_ = true;
        gl::GenVertexArrays(1, &skyVao_);
        sky_ = std::make_unique<GlProgram>();
        skyReady_ = sky_->Build(shaders::kSkyVertex, shaders::kSkyFragment, &why);
        if (!skyReady_) Log::Error("Sky shader does not build (", why, "); the sky stays plain");
    }
    if (quality.particlesPerEmitter > 0 && !particles_) {
        framesSinceBuild_ = 0;
        compilerHeld_ = true;
        particles_ = std::make_unique<GlParticles>();
        particlesReady_ = particles_->Build(&why);
        if (!particlesReady_) Log::Error("Particle shader does not build (", why, "); particles are not drawn");
    }
}

void GlRenderer::DrawSky(const CameraView& v) {
    if (!skyReady_ || !QualitySettings::Current().fullShading || v.camera->clearFlags != CameraClearFlags::Sky) return;
    const RenderSettings& s = settings_ ? *settings_ : RenderSettings::Current();
    sky_->Use();
    Matrix4x4 inverse = v.viewProjection.Inverse();
    gl::UniformMatrix4fv(sky_->Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
    SetColor3(sky_->Uniform("uHorizon"), s.fog ? s.fogColor : s.skyColor);
    SetColor3(sky_->Uniform("uZenith"), s.Zenith());
    Vector3 toSun = Vector3::Up();
    Color sun = Color::Black();
    if (!v.directionalLights.empty()) {
        const Light& l = *v.directionalLights.front();
        toSun = -l.direction().Normalized();
        sun = l.color * Mathf::Min(l.intensity, 1.5f);
    }
    const float sunDirection[3] = {toSun.x, toSun.y, toSun.z};
    gl::Uniform3fv(sky_->Uniform("uSunDirection"), 1, sunDirection);
    SetColor3(sky_->Uniform("uSunColor"), sun);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(skyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::Enable(GL_CULL_FACE);
    gl::DepthMask(GL_TRUE);
}

void GlRenderer::DrawParticles(const CameraView& v, const RenderSystem& system) {
    if (!particlesReady_ || system.particleEmitters().empty() || QualitySettings::Current().particlesPerEmitter == 0) return;
    if (!particles_->Gather(v, system.particleEmitters())) return;
    particles_->program().Use();
    SetFogUniforms(particles_->program(), v, true);
    particles_->Draw(v);
}

// [SECTION] screenshots

bool GlRenderer::WriteScreenshot(const std::string& file) {
    const int width = Screen::width(), height = Screen::height();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Reads from the window itself, not from a multisampled target that may still be bound.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom to top; PNG rows top to bottom. The window has no meaningful alpha.
    std::vector<uint8_t> rows(pixels.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    // In an image 3 rows high, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(height - 1 - y) * stride, stride, rows.data() + static_cast<size_t>(y) * stride);
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return WritePngRgba(file, width, height, rows);
}

}  // namespace engine
