/*
 * Checks requests to the operating system (links, the data folder, clipboard, network state) and
 * hands the accepted ones to platform_services. Overrides, the chosen data directory and the
 * session clipboard are process-wide statics that the calls consult first or fall back on. Both
 * open calls keep one order: validate, stop while openers are held, use an override if set, and
 * only then ask the system. A bad request is therefore logged even when nothing would be opened.
 */
#include "engine/platform/Platform.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

std::function<bool(const std::string&)>& UrlOpenerOverride() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

// Three states: empty leaves the decision to the environment and the system, true forces offline,
// false forces online.
std::optional<bool>& OfflineOverride() {
    static std::optional<bool> offline;
    return offline;
}

// An unset variable and an empty one look the same to callers.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The URL with control characters shown as \xNN, so a refused URL cannot forge log lines.
std::string Printable(const std::string& s) {
    std::string out;
    // Unsigned, so UTF-8 bytes from 0x80 up are kept instead of comparing as negative and being
    // escaped.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            // Four characters and the terminator: a newline becomes \x0a.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Why the URL may not be opened, or "" when it may.
std::string RefusalReason(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "control character in the link";
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return "not an http or https link";
    std::string scheme = url.substr(0, schemeEnd);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return "not an http or https link";
    size_t host = schemeEnd + 3;
    if (host >= url.size() || url[host] == '/') return "no host in the link";
    return "";
}

std::function<bool(const std::string&)>& FolderOpenerOverride() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::string& DataDirectoryInUse() {
    static std::string dir;
    return dir;
}

}  // namespace

namespace {
std::string& SessionClipboard() {
    static std::string text;
    return text;
}
int g_openersHeld = 0;
}  // namespace

// Holds nest: two holds need two releases, and a release at zero is ignored so the count can't go
// negative.
void Platform::HoldOpeners(bool hold) { g_openersHeld += hold ? 1 : (g_openersHeld > 0 ? -1 : 0); }

void Platform::SetClipboardText(const std::string& text) {
    // Kept as well as sent, so ClipboardText still has an answer when the system clipboard cannot
    // be read.
    SessionClipboard() = text;
    platform_services::SetSystemClipboard(text);
}

std::string Platform::ClipboardText() {
    std::string text;
    return platform_services::GetSystemClipboard(text) ? text : SessionClipboard();
}

bool Platform::OpenURL(const std::string& url) {
    if (std::string reason = RefusalReason(url); !reason.empty()) {
        Log::Warning("OpenURL refused: ", reason, ": \"", Printable(url), "\"");
        return false;
    }
    // A held opener returns false without a log line, unlike a refused link.
    if (g_openersHeld > 0) return false;
    if (UrlOpenerOverride()) return UrlOpenerOverride()(url);
    if (std::string failure = platform_services::OpenWithSystem(url); !failure.empty()) {
        Log::Warning("OpenURL: ", failure);
        return false;
    }
    return true;
}

bool Platform::OpenStorageSettings() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Absolute, so the opener never reads the folder as an option; only this one folder is
    // ever passed, whatever asks.
    fs::path folder = fs::absolute(DataDirectory(), ec);
    // The error check comes first because folder is not usable when absolute() failed.
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Warning("OpenStorageSettings: the data folder \"", Printable(folder.string()), "\" does not exist");
        return false;
    }
    if (g_openersHeld > 0) return false;
    if (FolderOpenerOverride()) return FolderOpenerOverride()(folder.string());
    if (std::string failure = platform_services::OpenWithSystem(folder.string()); !failure.empty()) {
        Log::Warning("OpenStorageSettings: no file manager could be opened (", failure,
                     "); the game's data is in \"", Printable(folder.string()), "\"");
        return false;
    }
    return true;
}

void Platform::SetFolderOpenerForTests(std::function<bool(const std::string&)> opener) {
    FolderOpenerOverride() = std::move(opener);
}

// An empty folder undoes the choice: DataDirectory then returns to UserDataDirectory.
void Platform::SetDataDirectory(const std::string& folder) { DataDirectoryInUse() = folder; }

std::string Platform::DataDirectory() {
    return DataDirectoryInUse().empty() ? UserDataDirectory() : DataDirectoryInUse();
}

void Platform::SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) {
    UrlOpenerOverride() = std::move(opener);
}

bool Platform::IsInternetReachable() {
    // The override holds "offline", hence the negation; it wins over OVERTAKE_OFFLINE, so false
    // reports reachable even with that variable set to 1.
    if (OfflineOverride()) return !*OfflineOverride();
    if (Env("OVERTAKE_OFFLINE") == "1") return false;

    return platform_services::NetworkInterfaceUp();
}

void Platform::SetOfflineOverride(std::optional<bool> offline) { OfflineOverride() = offline; }

std::string Platform::UserDataDirectory() {
    if (std::string dir = Env("OVERTAKE_DATA_DIR"); !dir.empty()) return dir;
    return platform_services::DefaultDataDirectory();
}

bool Platform::CanQuit() { return platform_services::CanQuit(); }

}  // namespace engine
