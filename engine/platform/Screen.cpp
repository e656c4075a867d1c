/*
 * Works out the reported size on each call from three stored sizes: the override first, then the
 * window's, then the headless one. The setters only store, so clearing one size uncovers the next.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_headlessWidth = 1280, g_headlessHeight = 720;
int g_windowWidth = 0, g_windowHeight = 0;  // 0: no window
float g_maxPixelRatio = 0.0f;               // 0: no cap
int g_overrideWidth = 0, g_overrideHeight = 0;  // 0: none
}  // namespace

int Screen::width() {
    if (g_overrideWidth > 0) return g_overrideWidth;
    return g_windowWidth > 0 ? g_windowWidth : g_headlessWidth;
}
int Screen::height() {
    if (g_overrideHeight > 0) return g_overrideHeight;
    return g_windowHeight > 0 ? g_windowHeight : g_headlessHeight;
}

void Screen::SetOverrideSize(int width, int height) {
    // One side at or below zero clears both, so 800 x 0 is stored as 0 x 0 and an override never
    // applies to a single side.
    const bool clear = width <= 0 || height <= 0;
    g_overrideWidth = clear ? 0 : width;
    g_overrideHeight = clear ? 0 : height;
}
int Screen::overrideWidth() { return g_overrideWidth; }
int Screen::overrideHeight() { return g_overrideHeight; }

float Screen::aspect() {
    int w = width(), h = height();
    return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

void Screen::SetHeadlessSize(int width, int height) {
    // The last fallback must stay positive, since width and height return it unchecked.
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
