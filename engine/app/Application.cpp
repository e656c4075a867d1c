/*
 * Takes the game from command line to exit code. ParseArguments fills an AppOptions, Start turns
 * it into a Session with a world and a loaded scene, Frame advances it, and Finish saves, writes
 * the requested outputs and ends it; Run chains these last three. Frame turns real time into whole
 * fixed steps, each run by GameFrame, so the game sees the same step length at any display rate.
 * There is at most one session, and without one the calls that use it do nothing or return an
 * empty result. The quit flag, the report lines and the run code handler live outside it.
 */
#include "engine/app/Application.h"

#include "engine/app/FramePacer.h"
#include "engine/app/FrameStats.h"
#include "engine/app/HeapTrimmer.h"
#include "engine/app/QualityGovernor.h"

#include "engine/app/SaveNotice.h"
#include "engine/app/SettingsStore.h"
#include "engine/app/StateChecksum.h"
#include "engine/app/TickAccumulator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDump.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/platform/HeapMemory.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/EngineSystems.h"

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <thread>

#ifndef OVERTAKE_VERSION
// Used when the build defines no version.
#define OVERTAKE_VERSION "0.0.0"
#endif

namespace engine {

namespace {
// Shared by the whole process: Frame stops on it between game frames, and Start clears it so that
// an earlier quit does not end a new run.
bool g_quit = false;
std::vector<std::pair<std::string, std::string>>& Lines() {
    static std::vector<std::pair<std::string, std::string>> lines;
    return lines;
}

// Longest headless run the command line takes: far beyond a day of simulated play, and short
// of where float seconds stop advancing by a frame.
constexpr double kMaxSeconds = 1e7;

/// Decimal notation only: digits with an optional fraction and exponent, and a leading minus
/// where `sign` allows one. No spaces, no plus, no hexadecimal, no "inf" or "nan".
bool IsDecimal(const std::string& s, bool sign) {
    // Digits are counted over both sides of the point, so ".5" and "5." pass while "." fails; "1e"
    // fails because an exponent needs digits of its own. Checking the shape first matters because
    // strtod by itself also takes leading spaces, hexadecimal, "inf" and "nan".
    size_t i = 0, digits = 0;
    // Moves i past a run of digits and returns how many there were.
    auto run = [&] {
        size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - start;
    };
    if (sign && i < s.size() && s[i] == '-') ++i;
    digits += run();
    if (i < s.size() && s[i] == '.') ++i, digits += run();
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        if (run() == 0) return false;
    }
    return i == s.size();
}

/// A finite decimal number with nothing after it; false for nan, inf and out-of-range values.
bool ParseSeconds(const std::string& s, float& out) {
    if (!IsDecimal(s, false)) return false;
    char* end = nullptr;
    // strtod and its relatives set errno on failure but do not clear it on success, so a stale
    // ERANGE would refuse a good number.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // ERANGE also catches values too small for a double, so "1e-400" is refused and not read as
    // zero.
    if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0.0 || v > kMaxSeconds) return false;
    out = static_cast<float>(v);
    return true;
}
/// A saved-game value from the command line: a whole decimal number as an int, another
/// decimal number as a float, anything else as a string.
void StoreSetting(const std::string& key, const std::string& text) {
    SettingsStore& store = SettingsStore::Main();
    // "-5" goes on as a number, while "abc", an empty text and a lone "-" are stored as strings.
    if (!IsDecimal(text, true)) return store.SetString(key, text);
    char* end = nullptr;
    errno = 0;
    // Fails over to the float branch when strtoll stops early or the value does not fit an int:
    // "42" is stored as an int, "1e3" stops at the e and becomes the float 1000, and "5000000000"
    // is too large for an int and becomes a float.
    long long whole = std::strtoll(text.c_str(), &end, 10);
    if (end && *end == '\0' && errno != ERANGE && whole >= INT32_MIN && whole <= INT32_MAX) {
        store.SetInt(key, static_cast<int>(whole));
        return;
    }
    errno = 0;
    double number = std::strtod(text.c_str(), &end);
    if (end && *end == '\0' && errno != ERANGE && std::isfinite(number)) {
        store.SetFloat(key, static_cast<float>(number));
        return;
    }
    // Reached by numbers beyond a double's range: "1e999" keeps its text.
    store.SetString(key, text);
}
/// A whole number without sign that fits in 64 bits.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
    // The first character must be a digit because strtoull skips leading spaces and accepts a
    // minus, turning "-1" into the largest 64-bit value.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (!end || *end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

// realSeconds is the session's simulated time, not wall time. Game time is printed beside it
// because the world keeps that separately.
void PrintSummary(World& world, const AppOptions& o, double realSeconds) {
    std::cout << "scene: " << SceneManager::GetActiveScene().name << "\n";
    if (const auto* scenes = world.GetSystem<SceneManager>()) {
        std::cout << "scene changes:";
        const char* separator = " ";
        for (const auto& change : scenes->sceneChanges()) {
            std::cout << separator << change.name << " at " << std::fixed << std::setprecision(2) << change.unscaledTime
                      << " s" << std::defaultfloat;
            separator = ", ";
        }
        std::cout << "\n";
    }
    std::cout
              << "frames: " << world.time().frameCount << "\n"
              << "simulated seconds: " << realSeconds << " (game time " << world.time().time << ")\n"
              << "physics steps: " << world.physicsStepCount() << "\n"
              << "seed: " << o.seed << "\n"
              << "run seed: " << Random::RunSeed() << "\n";
    for (auto& [key, value] : Lines()) std::cout << key << ": " << value << "\n";
    // What the run banked lives in memory only when the store could not write it: say so
    // beside the figures, which would otherwise read as saved.
    if (const std::string& problem = SettingsStore::Main().Problem(); !problem.empty())
        std::cout << "save: NOT SAVED (" << problem << ")\n";
    std::cout << "log: " << Log::ErrorCount() << " errors, " << Log::WarningCount() << " warnings" << std::endl;
}
}  // namespace

std::string UsageText() {
    return "usage: overtake [--headless] [--scene NAME | --scene-file FILE.json] [--seconds S] [--frames N] [--screenshot FILE.png]\n"
           "                [--quality 0-5] [--seed N] [--data-dir DIR] [--offline] [--input SCRIPT.json] [--assets DIR] [--dump FILE.json]\n"
           "                [--size WIDTHxHEIGHT] [--set KEY=VALUE]... [--stats] [--checksum-every N] [--run-code CODE]\n"
           "                [--event SECONDS:focus-lost|focus-gained|low-memory|online|offline]...\n"
           "Without a display (or with --headless) the scene runs on the fixed clock and a summary is printed.";
}

// Returns false at the first bad argument with the message in error; options read before it stay
// set in o. A repeated option overwrites its earlier value, except --event and --set, which
// collect.
bool ParseArguments(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. Whatever follows is taken, even a text that starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            if (out.empty()) {
                error = a + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--scene-file") {
            if (!value(o.sceneFile)) return false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParseSeconds(v, o.seconds))
                return error = "--seconds takes a number of seconds from 0 to 10000000", false;
            o.secondsGiven = true;
        } else if (a == "--frames") {
            uint64_t n;
            if (!value(v)) return false;
            // n is read only after ParseUnsigned has succeeded and so has set it. The upper bound
            // also keeps the later cast to int in range.
            if (!ParseUnsigned(v, n) || n < 1 || n > 10'000'000)
                return error = "--frames takes a whole number from 1 to 10000000", false;
            o.frames = static_cast<int>(n);
        } else if (a == "--quality") {
            uint64_t n;
            if (!value(v)) return false;
            if (!ParseUnsigned(v, n) || n >= static_cast<uint64_t>(QualitySettings::kLevelCount))
                return error = "--quality takes a level from 0 to " + std::to_string(QualitySettings::kLevelCount - 1), false;
            o.qualityLevel = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseUnsigned(v, o.seed))
                return error = "--seed takes a whole number from 0 to 18446744073709551615", false;
        } else if (a == "--checksum-every") {
            uint64_t n;
            if (!value(v)) return false;
            if (!ParseUnsigned(v, n) || n < 1 || n > 10'000'000)
                return error = "--checksum-every takes a number of frames from 1 to 10000000", false;
            o.checksumEvery = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return false;
        } else if (a == "--run-code") {
            if (!value(o.runCode)) return false;
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first x, so "800x360" gives 800 and 360. A second x is left in the
            // height and makes it fail to parse.
            size_t x = v.find('x');
            uint64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return error = "--size takes WIDTHxHEIGHT in pixels, e.g. 800x360", false;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--event") {
            if (!value(v)) return false;
            size_t colon = v.find(':');
            float at;
            // Without a colon the text stays empty and matches no known event. "2.5:offline" gives
            // the time 2.5 and the event offline.
            std::string what = colon == std::string::npos ? "" : v.substr(colon + 1);
            const bool known = what == "focus-lost" || what == "focus-gained" || what == "low-memory" ||
                               what == "online" || what == "offline";
            if (colon == std::string::npos || !ParseSeconds(v.substr(0, colon), at) || !known)
                return error = "--event takes SECONDS:focus-lost, focus-gained, low-memory, online or offline", false;
            o.events.emplace_back(at, what);
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Splits at the first equals sign: "a=b=c" sets a to "b=c", and "a=" sets a to an
            // empty string, but a key cannot be empty.
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return error = "--set takes KEY=VALUE", false;
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--help" || a == "-h") {
            // Help travels the same way as an error: parsing stops and the caller finds the usage
            // text in error.
            error = UsageText();
            return false;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit; }
void Application::ClearQuitRequest() { g_quit = false; }
std::string Application::Version() { return OVERTAKE_VERSION; }

namespace {
int g_reportSilence = 0;
Application::RunCodeHandler g_runCodeHandler = nullptr;
}  // namespace

// A counter and not a flag, so silences can nest: reporting resumes only when the last one is
// destroyed.
Application::ReportSilence::ReportSilence() { ++g_reportSilence; }
Application::ReportSilence::~ReportSilence() { --g_reportSilence; }
void Application::SetRunCodeHandler(RunCodeHandler handler) { g_runCodeHandler = handler; }

// A key reported again keeps its first place in the list and takes the new value, so the summary
// prints each key once. Reports made during a silence are dropped, not held back.
void Application::Report(const std::string& key, const std::string& value) {
    if (g_reportSilence > 0) return;
    for (auto& line : Lines())
        if (line.first == key) {
            line.second = value;
            return;
        }
    Lines().emplace_back(key, value);
}

const std::vector<std::pair<std::string, std::string>>& Application::ReportLines() { return Lines(); }

namespace {
// What a running game keeps between frames (Start .. Finish).
struct Session {
    AppOptions options;
    std::unique_ptr<World> world;
    bool fixedClock = false;  ///< one game frame per Frame call (headless, screenshots)
    TickAccumulator ticks;    ///< otherwise: real time owed to the game
    double elapsed = 0.0;     ///< simulated seconds run so far
    std::vector<Application::FrameChecksum> checksums;
    size_t nextEvent = 0;  ///< next of options.events to deliver
    bool saveNoticeShown = false;
    HeapTrimmer heapTrimmer;  ///< hands free heap back after loads and shader builds
};
// Empty before Start has succeeded and again from the beginning of Finish. Being a function's
// static, it is created on first use.
std::unique_ptr<Session>& CurrentSession() {
    static std::unique_ptr<Session> session;
    return session;
}
}  // namespace

// Returns 0, or 2 when the run cannot start. The new session becomes current only at the very end,
// so a failure destroys the half-built world with the local pointer, and CurrentWorld returns null
// while the first scene loads.
int Application::Start(AppOptions o) {
    g_quit = false;
    // The previous world is destroyed before its replacement is made. The frame statistics and the
    // quality governor outlive sessions, so they are reset separately.
    CurrentSession().reset();
    FrameStats::Main() = FrameStats();
    QualityGovernor::Main().Stop();
    if (!o.inputScript.empty()) {
        // A drive that cannot be replayed is no run at all: refuse it before anything starts.
        InputScript probe;
        std::string scriptError;
        if (!probe.Load(o.inputScript, scriptError)) {
            std::cerr << "overtake: " << scriptError << std::endl;
            return 2;
        }
    }

    // Seeded before the world and the scene exist, so random numbers drawn while loading already
    // follow the seed.
    Random::InitState(o.seed);
    if (o.offline) Platform::SetOfflineOverride(true);
    // A negative level means none was asked for and leaves the current one.
    if (o.qualityLevel >= 0) QualitySettings::SetQualityLevel(o.qualityLevel);
    std::string assets = o.assetsDir.empty() ? std::string(OVERTAKE_ASSETS_DIR) : o.assetsDir;
    Resources::SetRoot(assets + "/resources");
    std::string dataDir = o.dataDir.empty() ? Platform::UserDataDirectory() : o.dataDir;
    SettingsStore::Main().Open(dataDir);  // creates the folder
    Platform::SetDataDirectory(dataDir);
    Log::SetFile(dataDir + "/overtake.log");
    // Runs after Open, so values from the command line are set on the opened store and take
    // precedence there.
    for (const auto& [key, text] : o.settings) StoreSetting(key, text);
    // Values from the command line meet the same checks as the ones read from the save.
    if (!o.settings.empty()) SettingsStore::Main().RunOpenChecks();

    auto session = std::make_unique<Session>();
    session->world = std::make_unique<World>();
    World& world = *session->world;
    // The world is made current before the systems are installed, so code that asks for the
    // current world during installation or loading finds this one.
    world.MakeCurrent();
    EngineConfig config;
    config.windowed = o.windowed;
    config.inputScript = o.inputScript;
    config.screenshotFile = o.screenshot;
    config.screenshotFrame = o.frames;
    config.windowWidth = o.width;
    config.windowHeight = o.height;
    // Set before Install, so the systems can read the requested size while they start.
    Screen::SetHeadlessSize(o.width, o.height);
    EngineSystems::Install(world, config);

    SceneManager& scenes = *world.GetSystem<SceneManager>();
    if (!scenes.LoadBuildList(assets + "/scenes")) return 2;
    std::string codeScene;
    if (!o.runCode.empty()) {
        std::string codeError;
        // A missing handler fills codeError, and the test below then stops before calling the null
        // pointer.
        if (!g_runCodeHandler) codeError = "this build takes no run codes";
        if (!codeError.empty() || !g_runCodeHandler(o.runCode, codeScene, codeError)) {
            std::cerr << "overtake: run code refused: " << codeError << std::endl;
            return 2;
        }
    }
    // A scene named on the command line wins over the run code's, and the first scene of the build
    // list is the last resort. A scene file overrides all three and is named after its stem:
    // "maps/test.json" loads as "test".
    std::string scene = !o.scene.empty() ? o.scene : !codeScene.empty() ? codeScene : scenes.SceneNameAt(0);
    std::string error;
    bool loaded = o.sceneFile.empty()
                      ? scenes.LoadSceneNow(scene, &error)
                      : scenes.LoadSceneFile(o.sceneFile, std::filesystem::path(o.sceneFile).stem().string(), &error);
    if (!loaded) {
        std::cerr << "overtake: " << error << std::endl;
        return 2;
    }
    // A windowed game with a frame count also gets the fixed clock, so its frames do not depend on
    // how fast the machine draws.
    session->fixedClock = (!o.windowed && !o.realTimeLoop) || o.frames > 0;
    // GameFrame walks the events with one index and needs them in time order. Equal times sort by
    // name, not by their order on the command line: offline comes before online, so the connection
    // ends up on.
    std::sort(o.events.begin(), o.events.end());
    session->options = std::move(o);
    CurrentSession() = std::move(session);
    return 0;
}

namespace {
/// Runs one game frame of the fixed clock; false once the run has reached its frame or time
/// limit (nothing is run then).
bool GameFrame(Session& s) {
    const AppOptions& o = s.options;
    World& world = *s.world;
    // Checked before the step, so a limit of 3 runs exactly 3 frames from a count of zero. With a
    // frame limit the seconds are ignored. The small margin in the time test keeps rounding in the
    // summed steps from adding one more frame when the sum lands just below the limit.
    if (o.frames > 0 && world.time().frameCount >= o.frames) return false;
    // Windowed play runs until the player quits, unless the command line set its length.
    if (o.frames <= 0 && (!o.windowed || o.secondsGiven) && s.elapsed + 1e-6 >= o.seconds) return false;
    // Delivers all events that have come due before the step, so one at 0 seconds reaches the game
    // ahead of its first frame.
    while (s.nextEvent < o.events.size() && o.events[s.nextEvent].first <= s.elapsed) {
        const std::string& what = o.events[s.nextEvent++].second;
        if (what == "focus-lost") world.NotifyFocus(false);
        if (what == "focus-gained") world.NotifyFocus(true);
        if (what == "low-memory") {
            world.NotifyLowMemory();
            HeapMemory::ReleaseFree();  // what the components let go of, and any free heap
        }
        // The connection changes silently, as on a phone: the game sees it at its next check.
        if (what == "online") Platform::SetOfflineOverride(false);
        if (what == "offline") Platform::SetOfflineOverride(true);
    }
    const float dt = world.FixedFrameTime();
    world.Step(dt);
    s.elapsed += dt;
    s.heapTrimmer.Frame(dt);
    // Taken after the step, so the hash belongs to the finished frame. With checksumEvery at 60
    // the lines come at frames 60, 120 and so on.
    if (o.checksumEvery > 0 && world.time().frameCount % o.checksumEvery == 0) {
        s.checksums.push_back({world.time().frameCount, StateChecksum::Of(world)});
        std::cout << Application::ChecksumLine(s.checksums.back()) << "\n";
    }
    // Tried again after each frame until Show reports success, and then not again in this session.
    if (!s.saveNoticeShown && SaveNotice::Needed()) s.saveNoticeShown = SaveNotice::Show(world);
    return true;
}
}  // namespace

// Returns false when the loop should end: no session, a quit or a limit reached. On the real-time
// clock one call may run several game frames or none, depending on the time owed.
bool Application::Frame(float realSeconds) {
    Session* s = CurrentSession().get();
    if (!s || g_quit) return false;
    World& world = *s->world;
    const int frames = s->fixedClock ? 1 : s->ticks.Advance(realSeconds, world.FixedFrameTime());
    const auto workStart = std::chrono::steady_clock::now();
    // The quit flag is tested between steps too, so a quit in the first of several owed frames
    // keeps the rest from running.
    for (int i = 0; i < frames && !g_quit; ++i)
        if (!GameFrame(*s)) return false;
    const double work = std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
    // The figures are of displayed frames: real time between them on the windowed loop.
    const float shown = s->fixedClock ? world.FixedFrameTime() : realSeconds;
    // Frame is called whether or not a line will be printed, so the statistics keep counting
    // without --stats.
    if (auto line = FrameStats::Main().Frame(shown, work); line && s->options.stats && s->options.windowed)
        std::cout << *line << std::endl;
    // Work is averaged over the game frames of this call. The test on frames prevents a division
    // by zero when no step was due.
    if (s->options.windowed && frames > 0) QualityGovernor::Main().FeedApplication(work / frames, world.FixedFrameTime(), shown);
    return !g_quit;
}

// Forgets real time that has piled up, so the game does not run a burst of steps to catch up, for
// example after a long load.
void Application::DropFrameBacklog() {
    if (Session* s = CurrentSession().get()) s->ticks.Reset();
}

const std::vector<Application::FrameChecksum>& Application::Checksums() {
    // The result is a reference, so the empty list must outlive the call.
    static const std::vector<FrameChecksum> none;
    Session* s = CurrentSession().get();
    return s ? s->checksums : none;
}

std::string Application::ChecksumLine(const FrameChecksum& checksum) {
    // Sixteen hexadecimal digits and the terminating zero. Padding keeps the width constant: a
    // hash of 255 prints as 00000000000000ff.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(checksum.hash));
    return "checksum frame " + std::to_string(checksum.frame) + ": " + hex;
}

// Returns 0 or 2. The session is moved out first, so a second call finds nothing and returns 0,
// and the world is destroyed when this one returns. A failed output does not stop the remaining
// steps.
int Application::Finish() {
    std::unique_ptr<Session> s = std::move(CurrentSession());
    if (!s) return 0;
    SettingsStore::Main().Save();
    Log::FlushFile();  // the counts of folded repeats still pending
    // An output the command line asked for that did not reach its file fails the run.
    int code = 0;
    if (!s->options.dumpFile.empty()) {
        std::ofstream dump(s->options.dumpFile);
        dump << SceneDump::World(*s->world) << "\n";
        // The stream buffers, so a full disk may show only once the data is flushed; the test has
        // to come after it.
        dump.flush();
        if (!dump) {
            std::cerr << "overtake: cannot write the scene dump to " << s->options.dumpFile << std::endl;
            code = 2;
        }
    }
    if (const auto* renderer = s->world->GetSystem<RenderSystem>(); renderer && renderer->screenshotFailed()) {
        std::cerr << "overtake: cannot write the screenshot to " << s->options.screenshot << std::endl;
        code = 2;
    }
    // Comes before the world is destroyed because the summary reads its counters.
    if (!s->options.windowed) PrintSummary(*s->world, s->options, s->elapsed);
    return code;
}

World* Application::CurrentWorld() {
    Session* s = CurrentSession().get();
    return s ? s->world.get() : nullptr;
}

int Application::Run(AppOptions o) {
    if (int code = Start(std::move(o))) return code;
    using Clock = std::chrono::steady_clock;
    // The reference stays valid through the loop because the session owns the world until Finish.
    World& world = *CurrentWorld();
    auto last = Clock::now();
    FramePacer pacer(last);
    for (;;) {
        // Stays 0 on the fixed clock, where Frame ignores it and the loop runs without sleeping,
        // as fast as the machine allows.
        float dt = 0.0f;
        if (!CurrentSession()->fixedClock) {
            // Pace to the target frame rate, then measure the real frame time: Frame turns it
            // into whole game frames of the fixed clock.
            const auto frameTime = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(world.FixedFrameTime()));
            std::this_thread::sleep_until(pacer.Next(Clock::now(), frameTime));
            auto now = Clock::now();
            // Measured from wake-up to wake-up, so a late wake or a slow frame counts in full and
            // the game catches up through the ticks.
            dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        if (!Frame(dt)) break;
    }
    return Finish();
}

}  // namespace engine
