#pragma once
// What differs between a desktop window and the browser's canvas, for SdlWindow.cpp (the
// browser build runs the same SDL window code): WindowSurface.cpp here, and
// engine/platform/web/WebWindowSurface.cpp in its place in the browser.

#include "engine/platform/Window.h"

#include <cstdint>

struct SDL_Window;

namespace engine::window_surface {

/// SDL window flags the platform adds to OPENGL | RESIZABLE.
uint32_t ExtraFlags();
/// The drawing buffer's size in pixels. The browser fits the canvas's buffer to its CSS size
/// times the pixel ratio (capped by the quality level) here.
PixelSize DrawableSize(SDL_Window* window);
/// True where a hidden window means the app went to the background (a browser tab).
bool HiddenMeansBackground();

}  // namespace engine::window_surface
