/*
 * Keeps the window size and the headless size apart and reports the window's while it is above
 * zero, so setting 0 x 0 on close brings the headless size back unchanged.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_headlessWidth = 1280, g_headlessHeight = 720;
int g_windowWidth = 0, g_windowHeight = 0;  // 0: no window
float g_maxPixelRatio = 0.0f;               // 0: no cap
}  // namespace

int Screen::width() { return g_windowWidth > 0 ? g_windowWidth : g_headlessWidth; }
int Screen::height() { return g_windowHeight > 0 ? g_windowHeight : g_headlessHeight; }

float Screen::aspect() {
    int w = width(), h = height();
    // 1280 x 720 gives about 1.78; without the casts, integer division would give 1.
    return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

void Screen::SetHeadlessSize(int width, int height) {
    g_headlessWidth = std::max(1, width);
    g_headlessHeight = std::max(1, height);
}

void Screen::SetMaxPixelRatio(float ratio) { g_maxPixelRatio = std::max(0.0f, ratio); }
float Screen::maxPixelRatio() { return g_maxPixelRatio; }

void Screen::SetWindowSize(int width, int height) {
    g_windowWidth = std::max(0, width);
    g_windowHeight = std::max(0, height);
}

}  // namespace engine
