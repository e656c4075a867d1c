#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {

namespace {
struct LogState {
    std::unique_ptr<std::ofstream> file;
    std::vector<LogCapture*> captures;
    LogLevel consoleLevel = LogLevel::Info;
    int errors = 0;
    int warnings = 0;
};
LogState& State() {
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
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    if (level >= s.consoleLevel) std::cerr << Prefix(level) << text << '\n';
    if (s.file) *s.file << Prefix(level) << text << std::endl;
    for (LogCapture* c : s.captures) c->lines_.push_back({level, text});
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
int Log::ErrorCount() { return State().errors; }
int Log::WarningCount() { return State().warnings; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(LogLevel level, const std::string& fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::Contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
