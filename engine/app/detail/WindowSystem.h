#pragma once
// WindowSystem: puts the window into the frame loop (installed at order 10 when
// EngineConfig.windowed is true): opens it on joining a world, pumps its events in
// UpdateInput, swaps its buffers in EndFrame (after the render system has drawn the scene, the
// GUI and any screenshot), closes it when the world ends. See engine/app/Window.h.

#include "engine/app/EngineSystems.h"
#include "engine/scene/World.h"

namespace engine {

class WindowSystem : public WorldSystem {
public:
    explicit WindowSystem(const EngineConfig& config);
    ~WindowSystem() override;

    /// False when the window could not be opened (no display): the world runs headless.
    bool opened() const { return opened_; }

    void OnAttach(World& world) override { world_ = &world; }
    void UpdateInput() override;
    void EndFrame() override;

private:
    World* world_ = nullptr;
    bool opened_ = false;
};

}  // namespace engine
