// The game's executable: a window where a display exists, otherwise (or with --headless) a
// headless run of a scene on the fixed clock that prints what happened.

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    if (!engine::ParseArguments(argc, argv, options, error)) {
        std::cerr << error << std::endl;
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool hasDisplay = (display && *display) || (wayland && *wayland);
    options.windowed = !options.headless && (hasDisplay || !options.screenshot.empty());
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    const int code = engine::Application::Run(options);
    engine::SettingsStore::Main().Close();  // folds the log into the save: a clean exit leaves one file
    return code;
}
