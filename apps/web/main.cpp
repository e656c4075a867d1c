// The game in a browser: the page's arguments (from its URL, see index.html) go through the
// same command line as the desktop program; the saved game lives in /data, a folder kept in
// IndexedDB by the one tab that owns the save (index.html takes the lock); the browser drives
// the frames (one call per animation frame; the game runs the whole fixed frames real time owes).
//
// A run page (?dump=1, see index.html) plays a scene as the desktop's headless run does: no
// window, a fresh save in memory, the fixed clock as fast as the browser allows, then
// Module.overtakeDump() returns the final scene dump and the state checksums, to be compared
// byte for byte with the desktop's.

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/data/SceneDump.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/app/ModalPause.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/World.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr const char* kDataDir = "/data";
// "Simple": no shadow map, no MSAA, four lights, at most 1.5 pixels per CSS pixel: what a
// mid-range phone draws at 30 frames per second and more.
constexpr int kWebQualityLevel = 2;

engine::AppOptions g_options;
bool g_persistent = false;
double g_lastFrameMs = 0.0;
double g_startMs = 0.0;
int g_frames = 0;
bool g_runPage = false;       // ?dump=1: a headless-style run
std::string g_runResult;      // its dump and checksums once it ended (JSON)

EM_JS(void, js_show_notice, (const char* text), {
    if (Module.overtakeNotice) Module.overtakeNotice(UTF8ToString(text));
});

// Whether the page got the save's lock: false while another tab of the game owns the save.
EM_JS(int, js_owns_save, (), { return Module.overtakeOwnsSave === false ? 0 : 1; });

// Whether this tab still owns the save (index.html's ownership epoch; always with Web Locks).
EM_JS(int, js_still_owns_save, (), {
    return !Module.overtakeStillOwnsSave || Module.overtakeStillOwnsSave() ? 1 : 0;
});

EM_JS(void, js_first_frame, (), {
    if (Module.overtakeFirstFrame) Module.overtakeFirstFrame();
});

void Frame() {
    double now = emscripten_get_now();
    float dt = static_cast<float>((now - g_lastFrameMs) / 1000.0);
    g_lastFrameMs = now;
    // A tab in the background gets no frames: the first one back must not make up the gap.
    if (dt > 0.25f) dt = 0.25f;
    if (!engine::Application::Frame(dt)) {
        emscripten_cancel_main_loop();
        engine::Application::Finish();
        return;
    }
    if (++g_frames == 1) js_first_frame();
}

// A run page's frames: fixed game frames for up to 30 ms of each animation frame, then the
// result is kept for overtake_dump before the session ends.
void RunPageFrame() {
    const double until = emscripten_get_now() + 30.0;
    while (emscripten_get_now() < until) {
        if (engine::Application::Frame(0.0f)) continue;
        nlohmann::json result;
        result["dump"] = engine::SceneDump::World(*engine::Application::CurrentWorld()) + "\n";
        nlohmann::json sums = nlohmann::json::array();
        for (const auto& c : engine::Application::Checksums()) sums.push_back(engine::Application::ChecksumLine(c));
        result["checksums"] = sums;
        nlohmann::json lines = nlohmann::json::object();
        for (const auto& [key, value] : engine::Application::ReportLines()) lines[key] = value;
        result["report"] = lines;
        result["frames"] = engine::Application::CurrentWorld()->time().frameCount;
        emscripten_cancel_main_loop();
        engine::Application::Finish();
        g_runResult = result.dump();
        return;
    }
}

void StartGame(bool persistent) {
    g_persistent = persistent;
    engine::SettingsStore::Main().SetCommitListener(persistent ? &engine::web::PersistSoon : nullptr);
    if (int code = engine::Application::Start(g_options)) {
        js_show_notice("The game could not start: see the browser console.");
        std::cerr << "overtake: start failed (" << code << ")" << std::endl;
        return;
    }
    // A store that cannot write says so in the game itself (SaveNotice); a browser that keeps
    // no IndexedDB leaves a working store whose file goes with the page, which only the page knows.
    if (!persistent && engine::SettingsStore::Main().Problem().empty())
        js_show_notice("Progress cannot be saved in this browser: coins last until the page closes.");
    g_startMs = g_lastFrameMs = emscripten_get_now();
    emscripten_set_main_loop(g_runPage ? RunPageFrame : Frame, 0, false);
}

}  // namespace

/// The page's "turn your phone to landscape" notice is up (1) or gone (0): the game beneath
/// pauses while it is up, like under any modal overlay (ModalPause). Called on every change.
extern "C" EMSCRIPTEN_KEEPALIVE void overtake_portrait_notice(int shown) {
    static int entry = 0;
    static engine::World* owner = nullptr;  // an entry belongs to the world it was made in
    engine::World* world = engine::Application::CurrentWorld();
    if (!world) return;
    if (world != owner) entry = 0, owner = world;
    world->MakeCurrent();
    engine::ModalPause::Current().Track(shown != 0, entry, "turn to landscape");
}

/// The page's view of the game, as JSON: scene, frames, the run's report lines ("speed value",
/// "position", "run coins", "banked coins", ...), whether saving works (and why not, as the
/// in-game notice says) and how many copies to IndexedDB finished. The returned text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* overtake_status() {
    static std::string text;
    nlohmann::json status;
    engine::World* world = engine::Application::CurrentWorld();
    status["running"] = world != nullptr;
    status["persistent"] = g_persistent && engine::SettingsStore::Main().IsOpen();
    status["persistedCopies"] = engine::web::PersistedCount();
    status["saveProblem"] = engine::SettingsStore::Main().Problem();
    if (world) {
        status["scene"] = engine::SceneManager::GetActiveScene().name;
        status["frames"] = world->time().frameCount;
        double seconds = (emscripten_get_now() - g_startMs) / 1000.0;
        status["seconds"] = seconds;
        status["qualityLevel"] = engine::QualitySettings::GetQualityLevel();
        status["timeScale"] = engine::Time::timeScale();  // 0 while an overlay pauses the game
    }
    nlohmann::json lines = nlohmann::json::object();
    for (const auto& [key, value] : engine::Application::ReportLines()) lines[key] = value;
    status["report"] = lines;
    text = status.dump();
    return text.c_str();
}

/// A run page's result: "" while it runs, then {"dump", "checksums", "report", "frames"} as
/// JSON. The returned text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* overtake_dump() { return g_runResult.c_str(); }

int main(int argc, char** argv) {
    std::string error;
    if (!engine::ParseArguments(argc, argv, g_options, error)) {
        std::cerr << error << std::endl;
        js_show_notice("Bad page arguments: see the browser console.");
        return 2;
    }
    // The page passes --headless for a run page (?dump=1): no window, a save of its own in
    // memory, the options as given (as the desktop's headless run takes them).
    if (g_options.headless) {
        g_runPage = true;
        g_options.windowed = false;
        g_options.dataDir = "/run-data";
        StartGame(false);
        return 0;
    }
    g_options.windowed = true;
    g_options.headless = false;
    g_options.dataDir = kDataDir;
    if (g_options.qualityLevel < 0) g_options.qualityLevel = kWebQualityLevel;
    // A tab without the save's lock neither reads nor copies back the IndexedDB folder: its
    // store refuses the save as a second copy of the desktop game does and plays in memory.
    if (!js_owns_save()) {
        engine::SettingsStore::Main().SetOwnershipCheck([] { return false; });
        StartGame(false);
        return 0;
    }
    // Asked before every write: a tab that lost the save while frozen stops saving at once.
    engine::SettingsStore::Main().SetWriteOwnershipCheck([] { return js_still_owns_save() != 0; });
    engine::web::MountPersistentFolder(kDataDir, &StartGame);
    return 0;
}
