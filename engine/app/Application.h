#pragma once
// Application: start-up, the main loop and the services the game asks of the platform
// (quit, version, summary lines of a headless run).
//
// Two clocks: windowed play runs on real time paced to the target frame rate; headless
// runs (and screenshots) run fixed frames of 1 / target frame rate, so a run with the
// same seed and input is the same run.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;        ///< no window: fixed clock, prints a summary
    bool windowed = false;        ///< decided at start: a display exists and not headless
    std::string scene;            ///< scene name ("" = build index 0)
    std::string sceneFile;        ///< a scene file outside the build list (samples); wins over scene
    float seconds = 10.0f;        ///< headless: real seconds to simulate
    int frames = -1;              ///< run exactly this many frames (screenshots)
    std::string screenshot;       ///< PNG written at the last frame
    uint64_t seed = 1;
    std::string dataDir;          ///< settings store folder ("" = per-user default)
    bool offline = false;         ///< treat the device as having no internet
    std::string inputScript;      ///< scripted input (JSON) for headless runs
    std::string assetsDir;        ///< folder with scenes/ and resources/ ("" = built-in)
    std::string dumpFile;         ///< headless: write the final scene (JSON) here
    int width = 1280;             ///< window size, and the screen size of headless runs (pixels)
    int height = 720;
    /// Headless notifications at real-time seconds: "focus-lost", "focus-gained", "low-memory",
    /// and connection changes "online" / "offline" (seen at the game's next check).
    std::vector<std::pair<float, std::string>> events;
};

/// Parses the command line; false with a message in error for bad arguments.
bool ParseArguments(int argc, char** argv, AppOptions& options, std::string& error);
std::string UsageText();

class Application {
public:
    /// Runs the game as the options say; returns the process exit code.
    static int Run(AppOptions options);

    /// Asks the loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    /// Forgets a quit request (a test that quits; Run starts clear anyway).
    static void ClearQuitRequest();
    static std::string Version();

    /// A line the headless summary prints at the end ("key: value"); the last value of a key wins.
    static void Report(const std::string& key, const std::string& value);
    static const std::vector<std::pair<std::string, std::string>>& ReportLines();
};

}  // namespace engine
