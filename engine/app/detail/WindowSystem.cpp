/*
 * Ties the window to the life of a world's system and turns platform events into world
 * notifications. Each frame UpdateInput pumps events, which reach OnPlatformEvent through the
 * registered handler, and EndFrame swaps the buffers. When the window fails to open, both steps
 * and the destructor do nothing.
 */
#include "engine/app/detail/WindowSystem.h"

#include "engine/app/Application.h"
#include "engine/platform/HeapMemory.h"
#include "engine/platform/Window.h"

namespace engine {

WindowSystem::WindowSystem(const EngineConfig& config) {
    opened_ = Window::Open(WindowConfig{config.windowWidth, config.windowHeight, config.fullscreen});
    if (opened_) handlerId_ = Window::AddEventHandler([this](const PlatformEvent& e) { OnPlatformEvent(e); });
}

WindowSystem::~WindowSystem() {
    if (!opened_) return;
    // The handler captures this, so it must be gone before the object is.
    Window::RemoveEventHandler(handlerId_);
    Window::Close();
}

void WindowSystem::OnPlatformEvent(const PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    switch (event.kind) {
        case Kind::FocusLost: SetFocus(false); break;
        case Kind::EnteredBackground:
            SetFocus(false);
            HeapMemory::ReleaseFree();  // a phone ends background apps that hold the most
            break;
        case Kind::FocusGained:
        case Kind::EnteredForeground: SetFocus(true); break;
        case Kind::LowMemory:
            if (world_) world_->NotifyLowMemory();
            HeapMemory::ReleaseFree();  // what the components let go of, and any free heap
            break;
        default: break;
    }
}

void WindowSystem::SetFocus(bool focus) {
    // FocusLost followed by EnteredBackground notifies the world once: the second call finds
    // hasFocus_ already false.
    if (hasFocus_ == focus) return;
    hasFocus_ = focus;
    if (world_) world_->NotifyFocus(focus);
    if (focus) Application::DropFrameBacklog();  // the time away is not played afterwards
}

void WindowSystem::UpdateInput() {
    if (!opened_) return;
    Window::PumpEvents();
    if (Window::QuitRequested()) Application::Quit();
}

void WindowSystem::EndFrame() {
    if (!opened_) return;
    if (Window::QuitRequested()) Application::Quit();  // e.g. the screenshot asked this frame
    Window::Swap();
}

OVERTAKE_REGISTER_SYSTEM(window, 10, [](World& world, const EngineConfig& config) {
    // A run that is not windowed gets no such system, so it opens no window here.
    if (config.windowed) world.AddSystem<WindowSystem>(config);
})

}  // namespace engine
