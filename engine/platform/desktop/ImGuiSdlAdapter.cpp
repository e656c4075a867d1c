/*
 * Passes each call straight to ImGui's SDL2 backend, which needs a current ImGui context and Init
 * before the other calls.
 */
#include "engine/platform/desktop/ImGuiSdlAdapter.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

namespace engine {

bool ImGuiSdlAdapter::Init(SDL_Window* window, SDL_GLContext context) {
    return ImGui_ImplSDL2_InitForOpenGL(window, context);
}

void ImGuiSdlAdapter::Shutdown() { ImGui_ImplSDL2_Shutdown(); }
void ImGuiSdlAdapter::NewFrame() { ImGui_ImplSDL2_NewFrame(); }
void ImGuiSdlAdapter::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

}  // namespace engine
