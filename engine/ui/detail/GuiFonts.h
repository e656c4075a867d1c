#pragma once
// The GUI context as the UI layer uses it: the shared Dear ImGui context (made by the render
// layer's EnsureGuiContext) with the UI fonts added to its atlas once (private to engine/ui).

struct ImFont;

namespace engine::ui_detail {

/// Makes the GUI context current (creating it and loading the fonts on first use); false
/// when there is none.
bool EnsureGui();
/// DejaVu Sans (bold or regular) when the system has it, else the built-in font.
ImFont* UiFont(bool bold);

}  // namespace engine::ui_detail
