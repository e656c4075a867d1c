// The browser's canvas as engine::Window's surface: the page gives the canvas its CSS size
// (the whole screen); the drawing buffer gets that size times the device pixel ratio, capped by
// the quality level (Screen::maxPixelRatio) so a phone with a dense screen is not asked to fill three times the pixels.

#include "engine/platform/Screen.h"
#include "engine/platform/desktop/WindowSurface.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine::window_surface {

namespace {
constexpr const char* kCanvas = "#canvas";
}

// No high-DPI flag: SDL would then size the buffer at the full device ratio on every resize.
uint32_t ExtraFlags() { return 0; }

PixelSize DrawableSize(SDL_Window*) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    if (Screen::maxPixelRatio() > 0.0f) ratio = std::min(ratio, static_cast<double>(Screen::maxPixelRatio()));
    ratio = std::max(ratio, 0.5);
    PixelSize size{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                   std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w != size.width || h != size.height) emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
    return size;
}

bool HiddenMeansBackground() { return true; }

}  // namespace engine::window_surface
