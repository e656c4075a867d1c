#pragma once
// GuiBackend: the Dear ImGui platform (SDL2) and renderer (OpenGL 3) backends of the window.
//
// Contract with the UI layer (engine/ui), which builds the GUI in the GUI phase (order 60):
//  - In BeginGUI: call EnsureGuiContext() (detail/GuiContext.h); if GuiBackendAvailable(),
//    call GuiBackendNewFrame() (it runs ImGui_ImplOpenGL3_NewFrame and ImGui_ImplSDL2_NewFrame,
//    which set display size, delta time and mouse state); otherwise set io.DeltaTime yourself.
//    Then ImGui::NewFrame().
//  - In EndGUI: ImGui::Render(). The render system (order 70, so after the UI's EndGUI) draws
//    ImGui::GetDrawData() over the 3D scene before the screenshot and the buffer swap.
//  - SDL events reach ImGui_ImplSDL2_ProcessEvent from the window's event pump; the UI layer
//    does not pump events.
//  - After adding fonts to io.Fonts once the window is open, call GuiBackendRebuildFonts().
// The window and the render layer use the rest (init, shutdown, events, drawing).

namespace engine {

/// True while a window is open and both backends are initialised.
bool GuiBackendAvailable();
/// Starts a backend frame; does nothing when the backends are not available.
void GuiBackendNewFrame();
/// Re-creates the font texture after the font atlas changed (windowed only).
void GuiBackendRebuildFonts();

// Used by the window and the renderer.
/// Initialises both backends for an SDL window (SDL_Window*) and its GL context (SDL_GLContext).
bool GuiBackendInit(void* sdlWindow, void* glContext);
void GuiBackendShutdown();
/// Hands an SDL_Event to ImGui (no-op when the backends are not available).
void GuiBackendProcessEvent(const void* sdlEvent);
/// Draws the GUI built this frame (ImGui::GetDrawData()); true when something was drawn. Each
/// GUI frame is drawn once unless again is set (a screenshot that redraws the frame).
bool GuiBackendRenderDrawData(bool again = false);

}  // namespace engine
