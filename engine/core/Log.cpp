/*
 * Sends lines from any thread to stderr, a size-limited file and the live captures, all through
 * one state behind one mutex. A line is first dropped if its thread is silenced; otherwise it is
 * counted, printed if its level allows, folded or written to the file, and copied to each capture.
 * The helpers that take a LogState expect the caller to hold the lock. The mutex is not recursive,
 * so nothing called under it may log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {

namespace {
// Lines may come from any thread (ad-network callbacks log off the main thread), so every
// use of the state is under one lock.
/// A line written to the file lately, and how often it came again since (not written).
struct RecentLine {
    LogLevel level;
    std::string text;
    int repeats = 0;
};

struct LogState {
    std::mutex mutex;
    std::unique_ptr<std::ofstream> file;
    std::string path;
    uintmax_t bytes = 0;                      ///< in the current file
    uintmax_t limit = Log::DefaultFileLimit;  ///< rotate once the file reaches this
    std::deque<RecentLine> recent;            ///< newest last, at most Log::FoldWindow
    // Not owned: each capture adds itself when built and removes itself when destroyed.
    std::vector<LogCapture*> captures;
    LogLevel consoleLevel = LogLevel::Info;
    int errors = 0;
    int warnings = 0;
};
// Built on first use, so logging also works from the constructors of other static objects.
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

// [file] what reaches the log file: repeats folded, the file rotated at its size limit.
namespace {

// The stream is closed before its file is renamed. Errors land in ec and are not acted on, so a
// missing ".1" is no problem, and the truncating open starts from an empty file even if the rename
// failed.
void Rotate(LogState& s) {
    s.file.reset();
    std::error_code ec;
    const std::string previous = s.path + ".1";
    std::filesystem::remove(previous, ec);
    std::filesystem::rename(s.path, previous, ec);
    s.file = std::make_unique<std::ofstream>(s.path, std::ios::trunc);
    s.bytes = 0;
}

void FileLine(LogState& s, const std::string& line) {
    if (!s.file) return;
    *s.file << line << std::endl;
    // The extra byte is the newline. The limit is checked after writing, so a file can pass it by
    // part of a line: at 95 bytes of 100, a 10-character line brings it to 106 and then it
    // rotates.
    s.bytes += line.size() + 1;
    if (s.bytes >= s.limit) Rotate(s);
}

void WriteRepeats(LogState& s, RecentLine& r) {
    if (r.repeats == 0) return;
    FileLine(s, Prefix(r.level) + r.text + " \u2026 repeated " + std::to_string(r.repeats) + " times");
    r.repeats = 0;
}

// Emptying the window as well means the next line equal to an old one is written in full, so a new
// file never counts repeats of a line it does not hold.
void FlushRepeats(LogState& s) {
    for (RecentLine& r : s.recent) WriteRepeats(s, r);
    s.recent.clear();
}

// For A, B, A, A the file gets A and B, and A's entry holds 2 repeats. A repeat does not move its
// entry, so the window stays in the order the lines were written.
void ToFile(LogState& s, LogLevel level, const std::string& text) {
    if (!s.file) return;
    for (RecentLine& r : s.recent)
        if (r.level == level && r.text == text) {
            // Said lately: counted, and told at once every FoldFlush repeats so none are lost.
            if (++r.repeats >= Log::FoldFlush) WriteRepeats(s, r);
            return;
        }
    FileLine(s, Prefix(level) + text);
    s.recent.push_back({level, text, 0});
    if (s.recent.size() > Log::FoldWindow) {
        // The pending count must be written before the entry goes, or it would be lost.
        WriteRepeats(s, s.recent.front());
        s.recent.pop_front();
    }
}

}  // namespace

namespace {
// One counter per thread, so silences need no lock and leave other threads alone; a count, not a
// flag, lets them nest.
thread_local int t_silence = 0;
thread_local long long t_dropped = 0;
}  // namespace

LogSilence::LogSilence() { ++t_silence; }
LogSilence::~LogSilence() { --t_silence; }
long long LogSilence::Dropped() { return t_dropped; }

void Log::Write(LogLevel level, const std::string& text) {
    if (t_silence > 0) {
        ++t_dropped;
        return;
    }
    LogState& s = State();
    // Held for the whole delivery, so the console, the file and the captures see lines in the same
    // order.
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    if (level >= s.consoleLevel) std::cerr << Prefix(level) << text << '\n';
    ToFile(s, level, text);
    for (LogCapture* c : s.captures) c->lines_.push_back({level, text});
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Pending counts belong to the old file, so they go out before it is closed.
    FlushRepeats(s);
    s.file.reset();
    s.path = path;
    s.bytes = 0;
    if (path.empty()) return;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The file is appended to, so its present size counts towards the limit; a size that cannot be
    // read, as for a new file, counts as 0.
    s.bytes = ec ? 0 : size;
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (s.bytes >= s.limit) Rotate(s);
}

void Log::SetFileLimit(uintmax_t bytes) {
    std::lock_guard lock(State().mutex);
    // Takes effect at the next line written or file set; nothing is rotated here.
    State().limit = std::max<uintmax_t>(bytes, 1);
}

void Log::FlushFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    FlushRepeats(s);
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
    // Taking the lock means no thread is still adding to lines_ when the capture goes away.
    std::lock_guard lock(State().mutex);
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(LogLevel level, const std::string& fragment) const {
    // Write appends to lines_ under this same lock, so the count cannot meet a vector being grown.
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
