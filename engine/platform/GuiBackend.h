#pragma once
// GuiBackend: what the engine asks of the window's Dear ImGui backends (the platform adapter
// feeding input and display size, the OpenGL adapter drawing), without naming either.
//
// Contract with the UI layer (engine/ui), which builds the GUI in the GUI phase (order 60):
//  - In BeginGUI: call EnsureGuiContext() (GuiContext.h); if GuiBackendAvailable(), call
//    GuiBackendNewFrame() (display size, delta time and mouse state come from the adapters);
//    otherwise set io.DeltaTime yourself. Then ImGui::NewFrame().
//  - In EndGUI: ImGui::Render(). The render system (order 70, so after the UI's EndGUI) calls
//    GuiBackendRenderDrawData() to draw it over the 3D scene before the screenshot and swap.
//  - Device events reach the platform adapter from the window's event pump; the UI layer does
//    not pump events.
//  - After adding fonts to io.Fonts once the window is open, call GuiBackendRebuildFonts().
// The window starts and stops the adapters (platform-specific, see the platform's folder).

namespace engine {

/// True while a window is open and both adapters are running.
bool GuiBackendAvailable();
/// Starts an adapter frame; does nothing when the adapters are not available.
void GuiBackendNewFrame();
/// Re-creates the font texture after the font atlas changed (windowed only).
void GuiBackendRebuildFonts();
/// Draws the GUI built this frame (ImGui::GetDrawData()); true when something was drawn. Each
/// GUI frame is drawn once unless again is set (a screenshot that redraws the frame).
bool GuiBackendRenderDrawData(bool again = false);

}  // namespace engine
