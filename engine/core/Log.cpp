/*
 * Fans each log line out to stderr, an optional file and the registered captures, and counts
 * warnings and errors. One process-wide state holds all of this, and its mutex also guards the
 * captures' line lists while Write appends to them. The mutex is not recursive, so code that holds
 * it must not log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {

namespace {
// Lines may come from any thread (ad-network callbacks log off the main thread), so every
// use of the state is under one lock.
struct LogState {
    std::mutex mutex;
    std::unique_ptr<std::ofstream> file;
    // Not owned: a capture adds itself on construction and removes itself on destruction.
    std::vector<LogCapture*> captures;
    LogLevel consoleLevel = LogLevel::Info;
    int errors = 0;
    int warnings = 0;
};
LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        default: return "[error] ";
    }
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    // The level filters stderr only; counters, file and captures get the line regardless.
    if (level >= s.consoleLevel) std::cerr << Prefix(level) << text << '\n';
    // endl flushes every line, so the file is current even if the process dies right after.
    if (s.file) *s.file << Prefix(level) << text << std::endl;
    for (LogCapture* c : s.captures) c->lines_.push_back({level, text});
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one opens, which keeps the order right when both are
    // the same path.
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}
int Log::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}
int Log::WarningCount() {
    std::lock_guard lock(State().mutex);
    return State().warnings;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}
LogCapture::~LogCapture() {
    // Waits for a Write in progress, so no thread can append to this capture once it is
    // unregistered.
    std::lock_guard lock(State().mutex);
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::Empty() const {
    std::lock_guard lock(State().mutex);
    return lines_.empty();
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
