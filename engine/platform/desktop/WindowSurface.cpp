#include "engine/platform/desktop/WindowSurface.h"

#include <SDL.h>

namespace engine::window_surface {

uint32_t ExtraFlags() { return SDL_WINDOW_ALLOW_HIGHDPI; }

PixelSize DrawableSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

// A minimised desktop window keeps the focus rules of its desktop.
bool HiddenMeansBackground() { return false; }

}  // namespace engine::window_surface
