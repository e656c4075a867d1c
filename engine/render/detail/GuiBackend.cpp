/*
 * Ties ImGui's SDL2 and OpenGL 3 backends to one window behind a single flag, which is set once
 * both have started; until then the other calls do nothing. Init, new frames, events and shutdown
 * first make the shared context current, because the backends find their state through it. When
 * drawing, ImGui's frame counter tells fresh draw data from data already drawn or left by an
 * earlier window.
 */
#include "engine/render/detail/GuiBackend.h"

#include "engine/core/Log.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/GuiContext.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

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
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
}

void GuiBackendRebuildFonts() {
    if (!g_available) return;
    EnsureGuiContext();
    // The backend makes its device objects, font texture included, again on its next frame.
    ImGui_ImplOpenGL3_DestroyDeviceObjects();
}

bool GuiBackendInit(void* sdlWindow, void* glContext) {
    if (g_available) return true;
    EnsureGuiContext();
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) {
        Log::Warning("GUI: the SDL backend of the immediate-mode GUI did not start");
        return false;
    }
    // ImGui wants a single #version line, so the prelude is cut at its first line break; without
    // one, find gives npos and the whole text stays.
    std::string version = gl::ShaderPrelude();
    version = version.substr(0, version.find('\n'));
    if (!ImGui_ImplOpenGL3_Init(version.c_str())) {
        // The SDL half is already running here and must be undone, so that a later init starts
        // from nothing.
        ImGui_ImplSDL2_Shutdown();
        Log::Warning("GUI: the OpenGL backend of the immediate-mode GUI did not start");
        return false;
    }
    g_available = true;
    g_lastDrawnFrame = -1;
    // The counter still names the last frame begun: if it reads 41, drawing accepts data from
    // frame 42 on.
    g_firstFrame = ImGui::GetFrameCount() + 1;
    return true;
}

void GuiBackendShutdown() {
    if (!g_available) return;
    EnsureGuiContext();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    g_available = false;
}

void GuiBackendProcessEvent(const void* sdlEvent) {
    if (!g_available) return;
    EnsureGuiContext();
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

bool GuiBackendRenderDrawData(bool again) {
    if (!g_available || !ImGui::GetCurrentContext()) return false;
    ImDrawData* data = ImGui::GetDrawData();  // null unless ImGui::Render ran since NewFrame
    const int frame = ImGui::GetFrameCount();
    // again lifts only the drawn-once test; missing, invalid or too old data is still refused.
    if (!data || !data->Valid || frame < g_firstFrame || (!again && frame == g_lastDrawnFrame)) return false;
    g_lastDrawnFrame = frame;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    return true;
}

}  // namespace engine
