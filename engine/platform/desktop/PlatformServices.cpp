#include "engine/platform/PlatformServices.h"

#include <SDL.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine::platform_services {

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

// Runs xdg-open with one argument (no shell sees it). A middle process forks the opener and
// exits at once, so the opener is adopted by init and never lingers as our zombie. A
// close-on-exec pipe reports a failed exec back: EOF means the exec succeeded. Returns why it
// could not be started, or "" when it was.
std::string OpenWithSystem(const std::string& argument) {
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

bool NetworkInterfaceUp() {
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

// SDL's clipboard needs its video part running (a window open); headless there is none.
bool SetSystemClipboard(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

bool GetSystemClipboard(std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return false;
    char* got = SDL_GetClipboardText();
    if (!got) return false;
    text = got;
    SDL_free(got);
    return true;
}

std::string DefaultDataDirectory() {
    namespace fs = std::filesystem;
    // The base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/')
        return (fs::path(xdg) / "overtake").string();
    std::string home = Env("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) return "overtake-data";  // no home at all: beside the working folder
    return (fs::path(home) / ".local/share/overtake").string();
}

bool CanQuit() { return true; }

}  // namespace engine::platform_services
