#pragma once
// The one Dear ImGui context of the process, shared by the UI layer (which builds the GUI
// every frame), the platform's GUI backend (which feeds it and draws the result) and the
// render layer (which asks for the drawing).
//
// Contract:
//  - Whoever needs ImGui first calls EnsureGuiContext(); the context is made once, made
//    current, has no .ini file, and has its default font atlas built, so ImGui::NewFrame works
//    headless too. Later calls return the same context and make it current again.
//  - While no window backend drives it (headless), every call also sets io.DisplaySize from
//    Screen::width()/height(). With a window, the platform adapter sets it instead.
//  - Nobody destroys the context (it lives until the process ends); the backends attached to it
//    are shut down when the window closes.

struct ImGuiContext;

namespace engine {

ImGuiContext* EnsureGuiContext();

}  // namespace engine
