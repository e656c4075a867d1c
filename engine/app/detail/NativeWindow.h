#pragma once
// The native handles behind engine::Window, for the render layer and the GUI backends only.

struct SDL_Window;

namespace engine {

/// The open SDL window, or nullptr.
SDL_Window* NativeWindow();
/// The window's SDL_GLContext, or nullptr.
void* NativeGlContext();

}  // namespace engine
