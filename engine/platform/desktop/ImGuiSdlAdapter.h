#pragma once
// ImGuiSdlAdapter: Dear ImGui's SDL2 platform adapter (input, display size, clock) for the
// desktop window. Main thread only.

struct SDL_Window;
union SDL_Event;
typedef void* SDL_GLContext;

namespace engine {

class ImGuiSdlAdapter {
public:
    static bool Init(SDL_Window* window, SDL_GLContext context);
    static void Shutdown();
    static void NewFrame();
    static void ProcessEvent(const SDL_Event& event);
};

}  // namespace engine
