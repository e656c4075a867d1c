#pragma once
// Screenshot: writes what the window shows as a PNG. For the configured start-up screenshot
// see EngineConfig (screenshotFile / screenshotFrame) and RenderSystem.

#include <string>

namespace engine {

class Screenshot {
public:
    /// Draws the current world's cameras and the GUI of this frame again and writes them to
    /// file (PNG, RGB rows top first). False, with an error logged, when no window is open or
    /// the file cannot be written.
    static bool Capture(const std::string& file);
};

}  // namespace engine
