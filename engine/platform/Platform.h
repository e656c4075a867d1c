#pragma once
// Platform services: opening a web link, the device's storage settings, internet reachability
// and the per-user data folder. Static functions, main thread. The desktop build
// (desktop/Platform.cpp) uses xdg-open, the machine's network interfaces and the XDG folders.

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Platform {
public:
    /// Opens an http:// or https:// link (scheme case-insensitive, non-empty host part, no
    /// control characters) in the desktop's handler: xdg-open run directly (no shell) in a
    /// detached process with stdin/stdout/stderr on /dev/null. Anything else is refused with
    /// the warning "OpenURL refused: ..." and returns false. Also false when the opener
    /// could not be started.
    static bool OpenURL(const std::string& url);
    /// Replaces the launch step of OpenURL (validation still runs); an empty function restores
    /// the real opener. For tests.
    static void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

    /// True when a network interface other than loopback is up and running with an IPv4 or
    /// IPv6 address that is not link-local. Looks at the interfaces only: no network traffic.
    /// The offline override, when set, decides instead (true: unreachable, false: reachable);
    /// otherwise OVERTAKE_OFFLINE=1 in the environment makes it unreachable.
    static bool IsInternetReachable();

    /// Copy and paste of short texts (run codes): the system clipboard where there is one (a
    /// desktop window, through SDL), else one kept by the game for this session, so headless
    /// runs and tests copy and paste too.
    static void SetClipboardText(const std::string& text);
    /// While held (nested), OpenURL and OpenStorageSettings open nothing and return false: a
    /// second world replaying a run presses the buttons the player pressed.
    static void HoldOpeners(bool hold);
    static std::string ClipboardText();
    static void SetOfflineOverride(std::optional<bool> offline);

    /// Folder of the player's saved data: $OVERTAKE_DATA_DIR if set, else
    /// $XDG_DATA_HOME/overtake (absolute paths only), else ~/.local/share/overtake.
    static std::string UserDataDirectory();
    /// The data folder the running game uses (set by the app from --data-dir and the rules
    /// above); UserDataDirectory() until set.
    static void SetDataDirectory(const std::string& folder);
    static std::string DataDirectory();

    /// Opens the place where the player frees storage. A phone opens its storage settings; the
    /// desktop opens its file manager at DataDirectory() (absolute), xdg-open run directly with
    /// the folder as its one argument, as OpenURL does. No other path is ever opened. False with
    /// a warning naming the folder when it is missing or no opener could be started.
    static bool OpenStorageSettings();
    /// Replaces the launch step of OpenStorageSettings (receives the folder); empty restores it.
    static void SetFolderOpenerForTests(std::function<bool(const std::string&)> opener);

    /// True where the game may close itself: the desktop; false in the browser, where a tab
    /// that stops leaves a black page (a quit button hides there).
    static bool CanQuit();
};

}  // namespace engine
