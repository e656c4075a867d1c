#pragma once
// RenderSystem: the render layer's place in the frame loop (order 70). It keeps the enabled
// cameras, lights, renderers, trails, skid marks and ambient emitters (they register when
// enabled), the current scene's render settings, and works out each camera's view (culling,
// lights, shadows, flares; see CameraView). Headless, that is all it does. With a window it
// also draws:
//   LateUpdate  trails record their objects' positions (both modes); particle emitters step
//               (drawing only: headless they never hold a particle)
//   Render      every enabled camera in depth order: shadow map, opaque meshes front to back,
//               skid marks, sky (full shading), blended meshes back to front, trails,
//               particles, flares
//   EndGUI      after the UI layer's EndGUI (order 60): the immediate-mode GUI's draw data,
//               then the screenshot of EngineConfig (screenshotFile at screenshotFrame, the
//               frame whose Time::frameCount() equals it), which then asks the app to quit
// The window system swaps the buffers in EndFrame.

#include "engine/render/CameraView.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/RegistrationList.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AmbientEmitter;
class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleEmitter;
class SkidMarks;
class TrailRenderer;
class GlRenderer;

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(const EngineConfig& config = {});
    ~RenderSystem() override;

    /// The render system of the component's world, or nullptr.
    static RenderSystem* Of(const Component& component);

    // Registration (components call these when enabled and disabled).
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);
    void Add(SkidMarks* s);
    void Remove(SkidMarks* s);
    void Add(AmbientEmitter* e);
    void Remove(AmbientEmitter* e);
    void Add(ParticleEmitter* e);
    void Remove(ParticleEmitter* e);

    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_.items(); }
    const std::vector<TrailRenderer*>& trails() const { return trails_.items(); }
    const std::vector<SkidMarks*>& skidMarks() const { return skidMarks_.items(); }
    const std::vector<ParticleEmitter*>& particleEmitters() const { return particleEmitters_.items(); }

    /// See Camera::main().
    Camera* MainCamera() const;
    /// Enabled cameras, lowest depth first (equal depths keep their enabling order).
    std::vector<Camera*> CamerasInDepthOrder() const;

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    /// The scene's ambient light: settings ambient plus every ambient emitter.
    Color AmbientLight() const;

    /// Works out what a camera draws now.
    CameraView BuildView(const Camera& camera) const;

    /// True when a window is open and this system draws with GL.
    bool drawing() const { return gl_ != nullptr; }
    /// The GL programs the renderer holds (0 headless): what a quality level's shading costs
    /// the driver, freed again when the level changes.
    int liveShaderPrograms() const;
    /// Draws the current state again and writes it as a PNG (windowed only; false headless).
    bool CaptureScreenshot(const std::string& file);
    /// The screenshot the configuration asked for could not be written.
    bool screenshotFailed() const { return screenshotFailed_; }

    void OnAttach(World& world) override;
    void LateUpdate() override;
    void Render() override;
    void EndGUI() override;

private:
    void DrawCameras();

    World* world_ = nullptr;
    EngineConfig config_;
    RenderSettings settings_;
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false;

    RegistrationList<Camera> cameras_;
    RegistrationList<Light> lights_;
    RegistrationList<MeshRenderer> renderers_;
    RegistrationList<TrailRenderer> trails_;
    RegistrationList<SkidMarks> skidMarks_;
    RegistrationList<AmbientEmitter> emitters_;
    RegistrationList<ParticleEmitter> particleEmitters_;

    std::unique_ptr<GlRenderer> gl_;
};

}  // namespace engine
