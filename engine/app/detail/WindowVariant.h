#pragma once
// What differs between the desktop's window and the browser's canvas, for engine::Window.
// One implementation per platform, chosen by the build: DesktopWindowVariant.cpp beside this
// file, engine/platform/web/WebWindowVariant.cpp in the browser.

#include "engine/app/Window.h"

#include <cstdint>

struct SDL_Window;

namespace engine::window_variant {

/// SDL window flags the platform adds to OPENGL | RESIZABLE.
uint32_t ExtraFlags();
/// The drawing buffer's size in pixels. The browser fits the canvas's buffer to its CSS size
/// times the pixel ratio (capped by the quality level) here.
PixelSize DrawableSize(SDL_Window* window);
/// True where a hidden window means the app went to the background (a browser tab).
bool HiddenMeansBackground();

}  // namespace engine::window_variant
