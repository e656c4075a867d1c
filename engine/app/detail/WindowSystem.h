#pragma once
// WindowSystem: puts the platform's window into the frame loop (installed at order 10 when
// EngineConfig.windowed is true): opens it on joining a world, pumps its events in
// UpdateInput, swaps its buffers in EndFrame (after the render system has drawn the scene, the
// GUI and any screenshot), closes it when the world ends. It is also where the platform's
// lifecycle events reach the world: focus lost/gained and the app's background/foreground
// moves call World::NotifyFocus once per change, low memory calls World::NotifyLowMemory;
// both low memory and going to the background give the heap's free pages back; a quit asked of the window ends the application's loop after the frame.
// See engine/platform/Window.h.

#include "engine/scene/EngineSystems.h"
#include "engine/scene/World.h"

namespace engine {

struct PlatformEvent;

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
    void OnPlatformEvent(const PlatformEvent& event);
    void SetFocus(bool focus);

    World* world_ = nullptr;
    bool opened_ = false;
    bool hasFocus_ = true;
    int handlerId_ = -1;
};

}  // namespace engine
