#pragma once
// ImGuiGlAdapter: Dear ImGui's OpenGL 3 / GLES 3 renderer adapter (shared by every platform
// that draws with GL). Needs a current context; main thread only.

struct ImDrawData;

namespace engine {

class ImGuiGlAdapter {
public:
    /// Starts the adapter with the shader dialect of this build; false when it cannot.
    static bool Init();
    static void Shutdown();
    static void NewFrame();
    /// Drops the device objects (font texture included); they are made again next frame.
    static void InvalidateDeviceObjects();
    static void Draw(ImDrawData* data);
};

}  // namespace engine
