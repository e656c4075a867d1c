/*
 * Collects what the scene wants drawn and turns it into one CameraView per camera for the GL
 * renderer. Components register through Add and Remove; LateUpdate then records trails and steps
 * particles, Render builds the views in camera depth order and hands them to gl_, and EndGUI lays
 * the GUI on top and takes the configured screenshot. BuildView does the choosing: it culls
 * renderers, ranks lights, fits the shadow map and places flares. Without a window gl_ stays null,
 * and drawing and particle steps are skipped while registration, trails and camera queries still
 * work.
 */
#include "engine/render/RenderSystem.h"

// [SECTION] registration
// [SECTION] cameras and ambient
// [SECTION] views: culling, lights, shadows, flares
// [SECTION] frame loop and screenshots

#include "engine/core/Log.h"
#include "engine/platform/GuiBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/AmbientEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Flare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/GlRenderer.h"

#include <algorithm>
#include <array>

namespace engine {

// [SECTION] registration

RenderSystem::RenderSystem(const EngineConfig& config) : config_(config) {}
RenderSystem::~RenderSystem() = default;

// Gives null for a component outside a world or in a world without a render system, so callers
// test the result.
RenderSystem* RenderSystem::Of(const Component& component) {
    World* w = component.sceneObject().world();
    return w ? w->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Add(Camera* c) { cameras_.Add(c); }
void RenderSystem::Remove(Camera* c) { cameras_.Remove(c); }
void RenderSystem::Add(Light* l) { lights_.Add(l); }
void RenderSystem::Remove(Light* l) { lights_.Remove(l); }
void RenderSystem::Add(MeshRenderer* r) { renderers_.Add(r); }
void RenderSystem::Remove(MeshRenderer* r) { renderers_.Remove(r); }
void RenderSystem::Add(TrailRenderer* t) { trails_.Add(t); }
void RenderSystem::Remove(TrailRenderer* t) { trails_.Remove(t); }
void RenderSystem::Add(SkidMarks* s) { skidMarks_.Add(s); }
void RenderSystem::Remove(SkidMarks* s) { skidMarks_.Remove(s); }
void RenderSystem::Add(AmbientEmitter* e) { emitters_.Add(e); }
void RenderSystem::Remove(AmbientEmitter* e) { emitters_.Remove(e); }
void RenderSystem::Add(ParticleEmitter* e) { particleEmitters_.Add(e); }
void RenderSystem::Remove(ParticleEmitter* e) { particleEmitters_.Remove(e); }

// [SECTION] cameras and ambient

Camera* RenderSystem::MainCamera() const {
    Camera* tagged = nullptr;
    Camera* deepest = nullptr;
    for (Camera* c : cameras_.items()) {
        // The strict comparison leaves a tie in depth with the camera that comes first in the
        // list.
        if (c->CompareTag("MainCamera") && (!tagged || c->depth > tagged->depth)) tagged = c;
        if (!deepest || c->depth > deepest->depth) deepest = c;
    }
    return tagged ? tagged : deepest;
}

std::vector<Camera*> RenderSystem::CamerasInDepthOrder() const {
    std::vector<Camera*> out = cameras_.items();
    // Stable, so cameras of equal depth keep their list order and do not swap layers between
    // frames.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Color RenderSystem::AmbientLight() const {
    Color a = settings_.Ambient();
    for (const AmbientEmitter* e : emitters_.items()) {
        Color c = e->Contribution();
        // Sums without a ceiling, so several emitters can push a channel above 1.
        a = {a.r + c.r, a.g + c.g, a.b + c.b, 1.0f};
    }
    return a;
}

// [SECTION] views: culling, lights, shadows, flares

namespace {
/// The six planes of a view-projection matrix (normals point inwards, normalised).
std::array<std::array<float, 4>, 6> FrustumPlanes(const Matrix4x4& m) {
    std::array<std::array<float, 4>, 6> planes{};
    for (int i = 0; i < 6; ++i) {
        int axis = i / 2;
        float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float len = 0.0f;
        for (int c = 0; c < 4; ++c) {
            // A point is in view when -w <= x, y, z <= w in clip space. Each bound is the matrix's
            // last row plus or minus one axis row: i = 0 and 1 give left and right, 2 and 3 bottom
            // and top, 4 and 5 near and far.
            planes[static_cast<size_t>(i)][static_cast<size_t>(c)] = m.At(3, c) + sign * m.At(axis, c);
            // The fourth term is the plane's offset, not part of its normal, so it stays out of
            // the length.
            if (c < 3) len += planes[static_cast<size_t>(i)][static_cast<size_t>(c)] * planes[static_cast<size_t>(i)][static_cast<size_t>(c)];
        }
        // Dividing by the length puts plane distances in metres, which SphereInside needs to
        // compare them with a radius.
        len = std::sqrt(len);
        if (len > 0.0f)
            for (float& v : planes[static_cast<size_t>(i)]) v /= len;
    }
    return planes;
}

// Errs on the side of drawing: a sphere is rejected when it lies wholly behind one plane, so one
// just outside a corner of the frustum can still pass.
bool SphereInside(const std::array<std::array<float, 4>, 6>& planes, Vector3 c, float r) {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

// A layer outside 0..31 has no bit in the mask and counts as visible; testing it first also avoids
// an undefined shift.
bool LayerVisible(int mask, int layer) { return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0; }

/// Shadow-map half size and where it sits: the region in front of the camera (metres).
constexpr float kShadowHalfSize = 30.0f;
constexpr float kShadowDepth = 200.0f;

/// World to the shadow map's clip space for a directional light, centred ahead of the camera
/// and snapped to whole texels so the shadow does not shimmer as the camera moves.
Matrix4x4 ShadowMatrix(const Light& light, Vector3 cameraPos, Vector3 cameraForward, int resolution) {
    Vector3 dir = light.direction().Normalized();
    // A direction without length cannot be normalised, so such a light shines straight down.
    if (dir.SqrMagnitude() < 0.5f) dir = Vector3::Down();
    // LookRotation needs an up vector that is not parallel to the direction, which Up would be for
    // a light shining straight down.
    Vector3 up = Mathf::Abs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    Quaternion rot = Quaternion::LookRotation(dir, up);
    // Puts the centre 24 m ahead, so the 60 m wide map spends little of itself behind the camera.
    Vector3 center = cameraPos + cameraForward * (kShadowHalfSize * 0.8f);
    // Snap the centre in light space to the texel grid.
    float texel = 2.0f * kShadowHalfSize / static_cast<float>(std::max(resolution, 1));
    // The grid is anchored at the world origin, not at the camera, so it stays still while the
    // camera moves. At 2048 texels a step is 60 / 2048, about 0.03 m.
    Vector3 local = Quaternion::Inverse(rot) * center;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    center = rot * local;
    // Half the depth back from the centre, so casters up to 100 m towards the light still fall
    // inside the map.
    Vector3 eye = center - dir * (kShadowDepth * 0.5f);
    // The flip makes depths in front of the eye negative, as a GL-style projection expects.
    Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rot, Vector3::One()).Inverse();
    Matrix4x4 proj = Matrix4x4::Orthographic(-kShadowHalfSize, kShadowHalfSize, -kShadowHalfSize, kShadowHalfSize, 0.0f, kShadowDepth);
    return proj * view;
}
}  // namespace

// The view holds plain pointers to renderers, meshes and lights, so it is good for the frame it
// was built for and must not be kept beyond it.
CameraView RenderSystem::BuildView(const Camera& camera) const {
    CameraView v;
    const QualityLevel& quality = QualitySettings::Current();
    v.camera = &camera;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = camera.transform().position();
    v.forward = camera.transform().forward();
    v.nearClip = Mathf::Max(camera.nearClipPlane, 0.001f);
    v.farClip = camera.EffectiveFarClipPlane();
    v.pixelRect = camera.pixelRect();
    v.ambient = AmbientLight();
    auto planes = FrustumPlanes(v.viewProjection);
    // Pixels one metre covers one metre from the camera (perspective: the projection's y scale).
    const float pixelsPerUnitAtOneMetre = 0.5f * v.projection.At(1, 1) * v.pixelRect.height;

    // Renderers: frustum (whose far plane is the draw distance) and layer culling.
    for (MeshRenderer* r : renderers_.items()) {
        Vector3 center;
        float radius = 0.0f;
        // Renderers without bounds do not count as culled. The mesh is dereferenced below without
        // a null test, so passing here has to mean that one is set.
        if (!r->WorldBoundingSphere(center, radius)) continue;
        if (!LayerVisible(camera.cullingMask, r->sceneObject().layer()) || !SphereInside(planes, center, radius)) {
            ++v.culled;
            continue;
        }
        DrawItem item{r, r->mesh.Get(), r->localToWorldMatrix(), Vector3::Distance(center, v.position), center, radius};
        // Far things draw their coarse stand-in: the bounds' size on screen in pixels.
        if (Mesh* far = item.mesh->far.get(); far && item.distance > radius &&
                                              2.0f * radius * pixelsPerUnitAtOneMetre / item.distance < item.mesh->farBelowPixels)
            item.mesh = far;
        (r->EffectiveBlend() == BlendMode::Opaque ? v.opaque : v.blended).push_back(item);
    }
    // Near things first so they hide what is behind them before it is shaded; sorting by the far
    // side of the bounds puts a large ground plane after the objects standing on it.
    std::sort(v.opaque.begin(), v.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance + a.radius < b.distance + b.radius; });
    // Farthest first, because blending mixes each surface with what is already drawn behind it.
    std::sort(v.blended.begin(), v.blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    // Lights: every directional light (brightest first), the nearest local lights that reach the view.
    std::vector<std::pair<float, Light*>> local;
    for (Light* l : lights_.items()) {
        if (l->intensity <= 0.0f) continue;
        if (l->lightType == LightType::Directional) {
            v.directionalLights.push_back(l);
            continue;
        }
        Vector3 p = l->transform().position();
        // A local light reaches no farther than its range, so that sphere stands for it in the
        // frustum test.
        if (l->range <= 0.0f || !SphereInside(planes, p, l->range)) continue;
        // The key is the distance to the edge of the light's reach, 0 for a camera inside it; the
        // small second term then ranks by distance. Two lights around the camera at 5 and 8 m get
        // 0.005 and 0.008, while one at 30 m with range 10 gets 20.03.
        local.emplace_back(Mathf::Max(0.0f, Vector3::Distance(p, v.position) - l->range) + Vector3::Distance(p, v.position) * 1e-3f, l);
    }
    std::stable_sort(v.directionalLights.begin(), v.directionalLights.end(),
                     [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
    // Cut after sorting, so the dimmest go. The shadow light is picked from what is left.
    if (v.directionalLights.size() > CameraView::kMaxDirectionalLights) v.directionalLights.resize(CameraView::kMaxDirectionalLights);
    std::stable_sort(local.begin(), local.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t localCount = static_cast<size_t>(Mathf::Clamp(quality.pixelLightCount, 0, CameraView::kMaxLocalLights));
    for (size_t i = 0; i < local.size() && i < localCount; ++i) v.localLights.push_back(local[i].second);

    // Shadow: the brightest directional light that casts one, when the quality level has shadows.
    if (quality.shadows)
        for (Light* l : v.directionalLights)
            if (l->shadows) {
                // The list is already sorted by intensity, so the first light that casts shadows
                // is the brightest such one, and the break below stops there.
                v.shadowLight = l;
                v.shadowViewProjection = ShadowMatrix(*l, v.position, v.forward, quality.shadowResolution);
                auto shadowPlanes = FrustumPlanes(v.shadowViewProjection);
                // Blended things can receive shadows too, though only opaque ones cast them.
                for (std::vector<DrawItem>* items : {&v.opaque, &v.blended})
                    for (DrawItem& item : *items)
                        item.inShadow = item.renderer->receiveShadows && SphereInside(shadowPlanes, item.center, item.radius);
                // Goes through the full list again instead of v.opaque, because something outside
                // the camera's view can still throw its shadow into it. The camera's culling mask
                // is not applied here.
                for (MeshRenderer* r : renderers_.items()) {
                    Vector3 center;
                    float radius = 0.0f;
                    if (!r->castShadows || r->EffectiveBlend() != BlendMode::Opaque || !r->WorldBoundingSphere(center, radius)) continue;
                    if (!SphereInside(shadowPlanes, center, radius)) continue;
                    v.shadowCasters.push_back({r, r->mesh.Get(), r->localToWorldMatrix(), 0.0f, center, radius});
                }
                break;
            }

    // Flares: lights in front of the camera and on screen, for a camera with an enabled flare layer.
    if (camera.HasFlareLayer()) {
        for (Light* l : lights_.items()) {
            Flare* f = l->flare.Get();
            if (!f || l->intensity <= 0.0f) continue;
            Vector3 p;
            float facing = 1.0f;
            if (l->lightType == LightType::Directional) {
                // A directional light has no position, so its flare sits against the light's
                // direction at half the far distance, which keeps it within the depth test below.
                p = v.position - l->direction().Normalized() * (v.farClip * 0.5f);
            } else {
                p = l->transform().position();
                // Strongest when the spot points straight at the camera, falling with the cosine
                // to 0 at a right angle and beyond.
                if (l->lightType == LightType::Spot) facing = Mathf::Clamp01(Vector3::Dot(l->direction(), (v.position - p).Normalized()));
            }
            Vector3 vp = camera.WorldToViewportPoint(p);
            // The margin of 0.05 keeps a flare alive while its light is just past the edge of the
            // screen.
            if (vp.z <= v.nearClip || vp.z > v.farClip || vp.x < -0.05f || vp.x > 1.05f || vp.y < -0.05f || vp.y > 1.05f) continue;
            float brightness = f->brightness * l->intensity * facing;
            if (brightness <= 0.01f) continue;
            v.flares.push_back({l, f, vp, brightness, l->color * f->color});
        }
    }
    return v;
}

// [SECTION] frame loop and screenshots

void RenderSystem::OnAttach(World& world) {
    world_ = &world;
    // A failure here is logged and not fatal: the world runs on with gl_ null and draws nothing.
    if (config_.windowed && Window::IsOpen()) {
        std::string error;
        gl_ = GlRenderer::Create(&error);
        if (!gl_) Log::Error("Render: cannot draw in the window: ", error);
    }
    if (!gl_ && !config_.screenshotFile.empty())
        screenshotFailed_ = true, Log::Error("Screenshot: ", config_.screenshotFile, " needs a window (run with a display, e.g. under xvfb-run)");
}

void RenderSystem::LateUpdate() {
    double now = world_ ? world_->time().time : 0.0;
    // Comes before the gl_ test, so trails record their path without a window too.
    for (TrailRenderer* t : trails_.items()) t->Record(now);
    if (!gl_ || !world_) return;
    const float dt = world_->time().deltaTime;
    for (ParticleEmitter* e : particleEmitters_.items()) e->Simulate(dt);
}

// Needs gl_ to be set; both callers check it first.
void RenderSystem::DrawCameras() {
    std::vector<CameraView> views;
    for (Camera* c : CamerasInDepthOrder()) views.push_back(BuildView(*c));
    gl_->DrawFrame(views, *this);
}

void RenderSystem::Render() {
    if (gl_) DrawCameras();
}

void RenderSystem::EndGUI() {
    if (!gl_) return;
    // The GUI has to be drawn before the capture below, or the picture would lack it.
    GuiBackendRenderDrawData();
    // The configured frame counts from 1: a setting of 0 also waits for frame 1, and a negative
    // one turns the capture off.
    long long frame = world_ ? world_->time().frameCount : 0;
    if (!screenshotTaken_ && !config_.screenshotFile.empty() && config_.screenshotFrame >= 0 &&
        frame >= std::max(1, config_.screenshotFrame)) {
        // Set before writing, so a failed write is not tried again on the next frame.
        screenshotTaken_ = true;
        if (gl_->WriteScreenshot(config_.screenshotFile))
            Log::Info("Screenshot: ", config_.screenshotFile);
        else
            screenshotFailed_ = true, Log::Error("Screenshot: cannot write ", config_.screenshotFile);
        // Quits whether or not the write worked; screenshotFailed_ keeps the outcome.
        Window::RequestQuit();
    }
}

int RenderSystem::liveShaderPrograms() const { return gl_ ? gl_->livePrograms() : 0; }

// Draws the scene and GUI afresh for the picture. Unlike the configured screenshot it reports
// failure through its return value, leaves screenshotFailed_ alone and does not quit.
bool RenderSystem::CaptureScreenshot(const std::string& file) {
    if (!gl_) {
        Log::Error("Screenshot: no window is open (run with a display, e.g. under xvfb-run)");
        return false;
    }
    DrawCameras();
    GuiBackendRenderDrawData(true);
    return gl_->WriteScreenshot(file);
}

OVERTAKE_REGISTER_SYSTEM(render, 70, [](World& world, const EngineConfig& config) { world.AddSystem<RenderSystem>(config); })

}  // namespace engine
