#pragma once
// The desktop window's side of the GUI backend (GuiBackend.h): it starts both ImGui adapters
// when it opens, stops them when it closes, and hands each SDL event to the SDL adapter.

struct SDL_Window;
union SDL_Event;
typedef void* SDL_GLContext;

namespace engine {

bool DesktopGuiOpen(SDL_Window* window, SDL_GLContext context);
void DesktopGuiClose();
void DesktopGuiEvent(const SDL_Event& event);

}  // namespace engine
