#pragma once
// Application: start-up, the main loop and the services the game asks of the platform
// (quit, version, summary lines of a headless run).
//
// One clock: every game frame is 1 / target frame rate of simulated time, in every mode, so a
// run with the same seed and input is the same run headless, in a window and in a browser.
// Headless runs (and screenshots) run one game frame per Frame call; windowed and browser
// play pass the real time since the last displayed frame and Frame runs as many whole game
// frames as real time owes (0..TickAccumulator::kMaxFramesPerDisplay), each rendered, the last
// one staying on screen.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

struct AppOptions {
    bool headless = false;        ///< no window: fixed clock, prints a summary
    bool windowed = false;        ///< decided at start: a display exists and not headless
    std::string scene;            ///< scene name ("" = build index 0)
    std::string sceneFile;        ///< a scene file outside the build list (samples); wins over scene
    float seconds = 10.0f;        ///< headless: real seconds to simulate
    bool secondsGiven = false;    ///< --seconds was given: a windowed run also ends after that long
    int frames = -1;              ///< run exactly this many frames (screenshots)
    std::string screenshot;       ///< PNG written at the last frame
    uint64_t seed = 1;
    int qualityLevel = -1;        ///< graphics quality 0..5 (-1 = the platform's default)
    std::string dataDir;          ///< settings store folder ("" = per-user default)
    bool offline = false;         ///< treat the device as having no internet
    std::string inputScript;      ///< scripted input (JSON) for headless runs
    std::string assetsDir;        ///< folder with scenes/ and resources/ ("" = built-in)
    std::string dumpFile;         ///< headless: write the final scene (JSON) here
    int checksumEvery = 0;        ///< > 0: print the state checksum every this many frames
    /// Headless on the windowed loop: Frame's realSeconds decide how many game frames run (a
    /// recorded real-time run; the browser and tests).
    bool realTimeLoop = false;
    int width = 1280;             ///< window size, and the screen size of headless runs (pixels)
    int height = 720;
    bool stats = false;           ///< windowed: print fps and ms per frame every few seconds
    /// Headless notifications at real-time seconds: "focus-lost", "focus-gained", "low-memory",
    /// and connection changes "online" / "offline" (seen at the game's next check).
    std::vector<std::pair<float, std::string>> events;
    /// Saved-game values written before the scene loads (--set KEY=VALUE): whole numbers as
    /// ints, other numbers as floats, anything else as a string.
    std::vector<std::pair<std::string, std::string>> settings;
    /// A run code to drive (--run-code): handed to the game's handler before the scene loads.
    std::string runCode;
};

/// Parses the command line; false with a message in error for bad arguments.
bool ParseArguments(int argc, char** argv, AppOptions& options, std::string& error);
std::string UsageText();

class Application {
public:
    /// Runs the game as the options say; returns the process exit code.
    /// Run is Start, then Frame until it returns false, then Finish. A host that owns the
    /// frame loop (the browser calls once per animation frame) calls the three itself.
    static int Run(AppOptions options);
    /// Opens the store, installs the systems and loads the scene; non-zero is an exit code.
    static int Start(AppOptions options);
    /// Runs one displayed frame: one game frame on the fixed clock, else the whole game frames
    /// realSeconds (the real time since the last call) owes. False once the game should stop
    /// (quit, frame or time limit reached).
    static bool Frame(float realSeconds);
    /// Forgets the real time owed to the game (the app came back to the foreground): a pause
    /// is never made up.
    static void DropFrameBacklog();
    /// Saves the store, writes the dump and the headless summary; returns the exit code.
    static int Finish();
    /// The world between Start and Finish, else nullptr.
    static World* CurrentWorld();

    /// Asks the loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    /// Forgets a quit request (a test that quits; Run starts clear anyway).
    static void ClearQuitRequest();
    static std::string Version();

    /// A line the headless summary prints at the end ("key: value"); the last value of a key wins.
    static void Report(const std::string& key, const std::string& value);
    static const std::vector<std::pair<std::string, std::string>>& ReportLines();
    /// While one lives, Report does nothing (a second world's reporters keep to themselves).
    class ReportSilence {
    public:
        ReportSilence();
        ~ReportSilence();
        ReportSilence(const ReportSilence&) = delete;
        ReportSilence& operator=(const ReportSilence&) = delete;
    };

    /// What the game does with --run-code, after the store opened and before the scene loads:
    /// false (and a message) refuses the code and the launch; `scene` may be set to the scene
    /// the code drives (used when no --scene was given).
    using RunCodeHandler = bool (*)(const std::string& code, std::string& scene, std::string& error);
    static void SetRunCodeHandler(RunCodeHandler handler);

    /// The state checksum (StateChecksum) after a frame, recorded every --checksum-every frames.
    struct FrameChecksum {
        long long frame = 0;
        uint64_t hash = 0;
    };
    /// This run's checksums so far, in frame order (empty without --checksum-every).
    static const std::vector<FrameChecksum>& Checksums();
    /// "checksum frame F: 16 hex digits", the line the run log prints.
    static std::string ChecksumLine(const FrameChecksum& checksum);
};

}  // namespace engine
