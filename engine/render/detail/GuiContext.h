#pragma once
// The one Dear ImGui context of the process, shared by the UI layer (which builds the GUI
// every frame) and the render layer (which owns the SDL/OpenGL backends and draws the result).
//
// Contract:
//  - Whoever needs ImGui first calls EnsureGuiContext(); the context is made once, made
//    current, has no .ini file, and has its default font atlas built, so ImGui::NewFrame works
//    headless too. Later calls return the same context and make it current again.
//  - While no window backend drives it (headless), every call also sets io.DisplaySize from
//    Screen::width()/height(). With a window, ImGui_ImplSDL2_NewFrame sets it instead.
//  - Nobody destroys the context (it lives until the process ends); the backends attached to it
//    are shut down when the window closes.

struct ImGuiContext;

namespace engine {

ImGuiContext* EnsureGuiContext();

}  // namespace engine
