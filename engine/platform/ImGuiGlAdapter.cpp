#include "engine/platform/ImGuiGlAdapter.h"

#include "engine/platform/GlApi.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <string>

namespace engine {

bool ImGuiGlAdapter::Init() {
    std::string version = gl::ShaderPrelude();
    version = version.substr(0, version.find('\n'));
    return ImGui_ImplOpenGL3_Init(version.c_str());
}

void ImGuiGlAdapter::Shutdown() { ImGui_ImplOpenGL3_Shutdown(); }
void ImGuiGlAdapter::NewFrame() { ImGui_ImplOpenGL3_NewFrame(); }
void ImGuiGlAdapter::InvalidateDeviceObjects() { ImGui_ImplOpenGL3_DestroyDeviceObjects(); }
void ImGuiGlAdapter::Draw(ImDrawData* data) { ImGui_ImplOpenGL3_RenderDrawData(data); }

}  // namespace engine
