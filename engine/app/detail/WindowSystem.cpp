#include "engine/app/detail/WindowSystem.h"

#include "engine/app/Window.h"

namespace engine {

WindowSystem::WindowSystem(const EngineConfig& config) { opened_ = Window::Open(config); }

WindowSystem::~WindowSystem() {
    if (opened_) Window::Close();
}

void WindowSystem::UpdateInput() {
    if (opened_ && world_) Window::PumpEvents(*world_);
}

void WindowSystem::EndFrame() {
    if (opened_) Window::Swap();
}

OVERTAKE_REGISTER_SYSTEM(window, 10, [](World& world, const EngineConfig& config) {
    if (config.windowed) world.AddSystem<WindowSystem>(config);
})

}  // namespace engine
