// The GUI backend of the desktop window: ImGuiSdlAdapter feeds ImGui, ImGuiGlAdapter draws.

#include "engine/platform/GuiBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/GuiContext.h"
#include "engine/platform/ImGuiGlAdapter.h"
#include "engine/platform/desktop/DesktopGui.h"
#include "engine/platform/desktop/ImGuiSdlAdapter.h"

#include <imgui.h>

namespace engine {

namespace {
bool g_available = false;
int g_lastDrawnFrame = -1;  ///< ImGui frame count of the draw data drawn last
int g_firstFrame = 0;       ///< first ImGui frame built for this window (older ones name dead textures)
}  // namespace

bool GuiBackendAvailable() { return g_available; }

void GuiBackendNewFrame() {
    if (!g_available) return;
    EnsureGuiContext();
    ImGuiGlAdapter::NewFrame();  // uploads the font atlas when it has none
    // The atlas lives on in its texture: its pixels in memory (about 5 MB for the UI's large
    // glyphs) are let go; a rebuild of the fonts makes them again from the glyph data.
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    if (fonts.TexPixelsAlpha8 || fonts.TexPixelsRGBA32) fonts.ClearTexData();
    ImGuiSdlAdapter::NewFrame();
}

void GuiBackendRebuildFonts() {
    if (!g_available) return;
    EnsureGuiContext();
    ImGuiGlAdapter::InvalidateDeviceObjects();
}

bool GuiBackendRenderDrawData(bool again) {
    if (!g_available || !ImGui::GetCurrentContext()) return false;
    ImDrawData* data = ImGui::GetDrawData();  // null unless ImGui::Render ran since NewFrame
    const int frame = ImGui::GetFrameCount();
    if (!data || !data->Valid || frame < g_firstFrame || (!again && frame == g_lastDrawnFrame)) return false;
    g_lastDrawnFrame = frame;
    ImGuiGlAdapter::Draw(data);
    return true;
}

bool DesktopGuiOpen(SDL_Window* window, SDL_GLContext context) {
    if (g_available) return true;
    EnsureGuiContext();
    if (!ImGuiSdlAdapter::Init(window, context)) {
        Log::Warning("GUI: the SDL backend of the immediate-mode GUI did not start");
        return false;
    }
    if (!ImGuiGlAdapter::Init()) {
        ImGuiSdlAdapter::Shutdown();
        Log::Warning("GUI: the OpenGL backend of the immediate-mode GUI did not start");
        return false;
    }
    g_available = true;
    g_lastDrawnFrame = -1;
    g_firstFrame = ImGui::GetFrameCount() + 1;
    return true;
}

void DesktopGuiClose() {
    if (!g_available) return;
    EnsureGuiContext();
    ImGuiGlAdapter::Shutdown();
    ImGuiSdlAdapter::Shutdown();
    g_available = false;
}

void DesktopGuiEvent(const SDL_Event& event) {
    if (!g_available) return;
    EnsureGuiContext();
    ImGuiSdlAdapter::ProcessEvent(event);
}

}  // namespace engine
