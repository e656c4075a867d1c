#include "engine/platform/ImGuiGlAdapter.h"

#include "engine/platform/GlApi.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <cstdint>
#include <string>

namespace engine {

namespace {
GLuint g_fontTexture = 0;  ///< the font atlas as one channel (0: the backend's own is in use)

ImTextureID TextureId(GLuint name) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name)); }

// The backend uploads the font atlas as RGBA, white with the glyphs' coverage in alpha: four
// bytes a texel where one carries it all (4 MB for the UI's large glyphs). This swaps it for
// a one-channel texture read as (1, 1, 1, coverage), the same colours for a quarter of the
// memory. WebGL 2 has no texture swizzle, so the browser keeps the backend's texture.
void UseCoverageFontTexture() {
#if !defined(__EMSCRIPTEN__)
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    if (!fonts.TexID || fonts.TexID == TextureId(g_fontTexture)) return;
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    fonts.GetTexDataAsAlpha8(&coverage, &width, &height);
    if (!coverage) return;
    ImGui_ImplOpenGL3_DestroyFontsTexture();  // the RGBA copy
    GLint lastTexture = 0, lastAlignment = 4;
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    if (!g_fontTexture) gl::GenTextures(1, &g_fontTexture);
    gl::BindTexture(GL_TEXTURE_2D, g_fontTexture);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    gl::BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    fonts.SetTexID(TextureId(g_fontTexture));
#endif
}

void ReleaseCoverageFontTexture() {
    if (!g_fontTexture) return;
    if (gl::Ready()) gl::DeleteTextures(1, &g_fontTexture);
    g_fontTexture = 0;
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(TextureId(0));
}
}  // namespace

bool ImGuiGlAdapter::Init() {
    std::string version = gl::ShaderPrelude();
    version = version.substr(0, version.find('\n'));
    return ImGui_ImplOpenGL3_Init(version.c_str());
}

void ImGuiGlAdapter::Shutdown() {
    ImGui_ImplOpenGL3_Shutdown();
    ReleaseCoverageFontTexture();
}

void ImGuiGlAdapter::NewFrame() {
    ImGui_ImplOpenGL3_NewFrame();  // makes the device objects when it has none
    UseCoverageFontTexture();
}

void ImGuiGlAdapter::InvalidateDeviceObjects() {
    ImGui_ImplOpenGL3_DestroyDeviceObjects();
    ReleaseCoverageFontTexture();
}

void ImGuiGlAdapter::Draw(ImDrawData* data) { ImGui_ImplOpenGL3_RenderDrawData(data); }

}  // namespace engine
