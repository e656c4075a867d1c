#include "engine/ui/detail/GuiFonts.h"

#include "engine/core/Log.h"
#include "engine/platform/GuiBackend.h"
#include "engine/platform/GuiContext.h"

#include <imgui.h>

#include <filesystem>

namespace engine::ui_detail {

namespace {

// Glyphs are rasterised at this size and scaled for every text size; large enough that big
// HUD figures stay sharp, small text is scaled down.
constexpr float kFontBaseSize = 48.0f;
constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

ImFont* g_regular = nullptr;
ImFont* g_bold = nullptr;

ImFont* AddFont(const char* file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(file, kFontBaseSize, &config);
}

void LoadFonts() {
    g_regular = AddFont(kRegularFile);
    g_bold = AddFont(kBoldFile);
    if (!g_regular && !g_bold) {
        Log::Info("UI: DejaVu Sans not found; texts use the built-in GUI font");
        return;
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // rebuild the atlas (no colour copy)
    GuiBackendRebuildFonts();  // windowed: upload it again (no-op headless)
}

}  // namespace

bool EnsureGui() {
    if (!EnsureGuiContext()) return false;
    static bool fontsLoaded = (LoadFonts(), true);
    (void)fontsLoaded;
    return true;
}

ImFont* UiFont(bool bold) {
    if (!EnsureGui()) return nullptr;
    if (bold && g_bold) return g_bold;
    if (g_regular) return g_regular;
    if (g_bold) return g_bold;
    return ImGui::GetIO().Fonts->Fonts.Size > 0 ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
}

}  // namespace engine::ui_detail
