#pragma once
// What the fuzz targets share: a scratch folder of this process (cleared between inputs), the
// bytes of an input written as a file, and a quiet log (errors only: bad inputs are expected
// and their messages would cost more than the load).

#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

/// A folder of this process under $TMPDIR (or /tmp), created on first use.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path d = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("overtake-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void QuietLog() { engine::Log::SetConsoleLevel(engine::LogLevel::Error); }

/// Stops the run as a crash: a property the input broke (libFuzzer keeps the input).
[[noreturn]] inline void Broken(const std::string& what) {
    engine::Log::Error("fuzz: ", what);
    std::abort();
}

}  // namespace fuzz
