// engine::Platform in the browser: links open in a new tab, reachability is the browser's
// online flag, and the saved game lives in /data (kept in IndexedDB, see BrowserStorage).

#include "engine/platform/PlatformServices.h"

#include <emscripten.h>

namespace engine::platform_services {

namespace {
// noopener: the opened page gets no handle back to the game's page.
EM_JS(int, js_open_tab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});
EM_JS(int, js_online, (), { return navigator.onLine ? 1 : 0; });
}  // namespace

// Links open in a new tab (a blocked pop-up still counts as opened: with "noopener" browsers
// return null either way). A page has no file manager to show a folder in.
std::string OpenWithSystem(const std::string& linkOrFolder) {
    if (!linkOrFolder.empty() && linkOrFolder[0] == '/') return "a browser page cannot open folders";
    js_open_tab(linkOrFolder.c_str());
    return "";
}

bool NetworkInterfaceUp() { return js_online() != 0; }

std::string DefaultDataDirectory() { return "/data"; }

bool CanQuit() { return false; }
// The page's clipboard is asynchronous and asks the player first; the game keeps its own.
bool SetSystemClipboard(const std::string&) { return false; }
bool GetSystemClipboard(std::string&) { return false; }

}  // namespace engine::platform_services
