/*
 * Loads a whole regular file into a string under a size limit, and bounds the nesting of JSON with
 * a flat scan that does not recurse. The JSON read runs the plain read first, then the scan, and
 * puts the path in front of the scan's message. A refusal returns false with the reason in error
 * and leaves no text behind.
 */
#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Closes the descriptor on every return path, so the early returns below need no cleanup.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

bool FileReader::ReadText(const std::string& path, std::string& text, std::string& error, size_t maxBytes) {
    text.clear();
    // Non-blocking open: a pipe or FIFO must not hang the open before fstat can refuse it.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return error = path + ": cannot be read (" + std::strerror(errno) + ")", false;
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0) return error = path + ": cannot be read (" + std::strerror(errno) + ")", false;
    if (S_ISDIR(info.st_mode)) return error = path + ": is a directory, not a file", false;
    if (!S_ISREG(info.st_mode)) return error = path + ": is not a regular file", false;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return error = path + ": larger than " + std::to_string(maxBytes) + " bytes", false;
    // The size may lie (files of /proc say 0): read up to one byte past the limit to know.
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return text.clear(), error = path + ": cannot be read (" + std::strerror(errno) + ")", false;
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > maxBytes)
            return text.clear(), error = path + ": larger than " + std::to_string(maxBytes) + " bytes", false;
    }
    return true;
}

bool FileReader::CheckNesting(const std::string& text, size_t maxNesting, std::string& error) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string, while in \\" the quote
            // does.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" fails at byte 2.
            if (++depth > maxNesting)
                return error = "nested deeper than " + std::to_string(maxNesting) + " levels (at byte " + std::to_string(i) + ")",
                       false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool FileReader::ReadJson(const std::string& path, std::string& text, std::string& error, size_t maxBytes,
                          size_t maxNesting) {
    if (!ReadText(path, text, error, maxBytes)) return false;
    if (CheckNesting(text, maxNesting, error)) return true;
    error = path + ": " + error;
    text.clear();
    return false;
}

}  // namespace engine
