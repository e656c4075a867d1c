/*
 * Makes the process's one ImGui context on first use, in a static initialiser, then on each call
 * makes it current and, while no window backend runs, refreshes the display size so a frame can
 * start headless.
 */
#include "engine/platform/GuiContext.h"

#include "engine/platform/GuiBackend.h"
#include "engine/platform/Screen.h"

#include <imgui.h>

namespace engine {

ImGuiContext* EnsureGuiContext() {
    static ImGuiContext* context = [] {
        IMGUI_CHECKVERSION();
        ImGuiContext* made = ImGui::CreateContext();
        ImGui::SetCurrentContext(made);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no imgui.ini next to the executable
        io.LogFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // builds the default font atlas
        return made;
    }();
    if (ImGui::GetCurrentContext() != context) ImGui::SetCurrentContext(context);
    if (!GuiBackendAvailable()) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // A positive step set by the caller stays; zero or less becomes 1/60 s, since ImGui
        // rejects such a step after its first frame.
        if (io.DeltaTime <= 0.0f) io.DeltaTime = 1.0f / 60.0f;
    }
    return context;
}

}  // namespace engine
