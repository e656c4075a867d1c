#include "engine/platform/Platform.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::function<bool(const std::string&)>& UrlOpenerOverride() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::optional<bool>& OfflineOverride() {
    static std::optional<bool> offline;
    return offline;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The URL with control characters shown as \xNN, so a refused URL cannot forge log lines.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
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

// Runs xdg-open with one argument (no shell sees it). A middle process forks the opener and
// exits at once, so the opener is adopted by init and never lingers as our zombie. A
// close-on-exec pipe reports a failed exec back: EOF means the exec succeeded. Returns why it
// could not be started, or "" when it was.
std::string LaunchOpener(const std::string& argument) {
    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) return std::string("cannot make a pipe (") + std::strerror(errno) + ")";
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(argument.c_str()), nullptr};

    pid_t middle = fork();
    if (middle < 0) {
        close(errPipe[0]);
        close(errPipe[1]);
        return std::string("cannot start a process (") + std::strerror(errno) + ")";
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on: the game has other threads.
        pid_t opener = fork();
        if (opener < 0) _exit(1);
        if (opener > 0) _exit(0);
        setsid();
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            if (devNull > STDERR_FILENO) close(devNull);
        }
        execvp(argv[0], argv);
        int err = errno;
        ssize_t ignored = write(errPipe[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }

    close(errPipe[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = read(errPipe[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(errPipe[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "cannot start a process for xdg-open";
    if (n > 0) return std::string("cannot run xdg-open (") + std::strerror(execError) + ")";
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

bool Platform::OpenURL(const std::string& url) {
    if (std::string reason = RefusalReason(url); !reason.empty()) {
        Log::Warning("OpenURL refused: ", reason, ": \"", Printable(url), "\"");
        return false;
    }
    if (UrlOpenerOverride()) return UrlOpenerOverride()(url);
    if (std::string failure = LaunchOpener(url); !failure.empty()) {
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
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Warning("OpenStorageSettings: the data folder \"", Printable(folder.string()), "\" does not exist");
        return false;
    }
    if (FolderOpenerOverride()) return FolderOpenerOverride()(folder.string());
    if (std::string failure = LaunchOpener(folder.string()); !failure.empty()) {
        Log::Warning("OpenStorageSettings: no file manager could be opened (", failure,
                     "); the game's data is in \"", Printable(folder.string()), "\"");
        return false;
    }
    return true;
}

void Platform::SetFolderOpenerForTests(std::function<bool(const std::string&)> opener) {
    FolderOpenerOverride() = std::move(opener);
}

void Platform::SetDataDirectory(const std::string& folder) { DataDirectoryInUse() = folder; }

std::string Platform::DataDirectory() {
    return DataDirectoryInUse().empty() ? UserDataDirectory() : DataDirectoryInUse();
}

void Platform::SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) {
    UrlOpenerOverride() = std::move(opener);
}

bool Platform::IsInternetReachable() {
    if (OfflineOverride()) return !*OfflineOverride();
    if (Env("OVERTAKE_OFFLINE") == "1") return false;

    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        // Link-local addresses appear without any router (e.g. no DHCP lease): not a route out.
        if (a->ifa_addr->sa_family == AF_INET) {
            uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
            reachable = (ip >> 16) != 0xA9FE;  // 169.254.0.0/16
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const in6_addr* ip = &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr;
            reachable = !IN6_IS_ADDR_LINKLOCAL(ip) && !IN6_IS_ADDR_LOOPBACK(ip);
        }
    }
    freeifaddrs(list);
    return reachable;
}

void Platform::SetOfflineOverride(std::optional<bool> offline) { OfflineOverride() = offline; }

std::string Platform::UserDataDirectory() {
    namespace fs = std::filesystem;
    if (std::string dir = Env("OVERTAKE_DATA_DIR"); !dir.empty()) return dir;
    // The base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/')
        return (fs::path(xdg) / "overtake").string();
    std::string home = Env("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) return "overtake-data";  // no home at all: beside the working folder
    return (fs::path(home) / ".local/share/overtake").string();
}

}  // namespace engine
