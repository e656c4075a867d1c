#pragma once
// FileReader: the one way the engine reads a whole file it was given (scenes, templates,
// materials, the build list, input scripts, the ads configuration), with limits: only regular
// files are read (a directory, a device such as /dev/zero, a pipe is refused), never more than
// a maximum size, and JSON text never nested deeper than a maximum before any parser recurses
// into it. Every refusal is an error text naming the file, never an exception or an abort.

#include <cstddef>
#include <string>

namespace engine {

class FileReader {
public:
    /// Far above any file of the game (the largest scene is about 130 KB).
    static constexpr size_t kMaxBytes = 16u << 20;
    /// Brackets deep: beyond what any file of the game holds and short of a recursive walk's stack.
    static constexpr size_t kMaxNesting = 1024;

    /// The whole file into `text`; false with `error` when it is not a regular file, cannot be
    /// read or holds more than maxBytes.
    static bool ReadText(const std::string& path, std::string& text, std::string& error, size_t maxBytes = kMaxBytes);
    /// ReadText, then refuses JSON text nested deeper than maxNesting (strings are skipped).
    static bool ReadJson(const std::string& path, std::string& text, std::string& error, size_t maxBytes = kMaxBytes,
                         size_t maxNesting = kMaxNesting);
    /// Whether JSON text nests at most maxNesting arrays and objects deep; `error` says where not.
    static bool CheckNesting(const std::string& text, size_t maxNesting, std::string& error);
};

}  // namespace engine
