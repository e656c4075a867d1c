#pragma once
// The engine's debug log (any thread may write): info, warning and error lines to stderr and, once a file is set,
// to a log file. Tests capture lines with LogCapture. Lines are built from any streamable
// values: Log::Info("speed ", speed, " Km/h").
//
// The file stays small however chatty the game gets: a line equal to one of the last
// FoldWindow lines written is counted instead of written, and told as "<line> … repeated N
// times" when it drops out of that window (or every FoldFlush repeats, or when the file is
// changed or flushed); at the size limit the file is renamed to "<file>.1" (replacing the
// one before) and a new one begun, so the log takes at most two files of that size.
// The console and captures get every line as it is.

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <typename... Args>
    static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
    template <typename... Args>
    static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
    template <typename... Args>
    static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

    static void Write(LogLevel level, const std::string& text);
    static constexpr uintmax_t DefaultFileLimit = 1024 * 1024;  ///< bytes
    static constexpr size_t FoldWindow = 8;                      ///< recent lines a repeat is looked for in
    static constexpr int FoldFlush = 1000;                       ///< repeats told at the latest

    /// Also append every line to this file (empty path: stop writing a file).
    static void SetFile(const std::string& path);
    /// The size at which the file is rotated (bytes, at least 1).
    static void SetFileLimit(uintmax_t bytes);
    /// Writes the counts of folded repeats now (at exit; tests).
    static void FlushFile();
    /// Lines below this level are not printed to stderr (they still reach captures and the file).
    static void SetConsoleLevel(LogLevel level);
    /// Counts since start, for run summaries.
    static int ErrorCount();
    static int WarningCount();

    template <typename... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream os;
        (os << ... << args);
        return os.str();
    }
};

/// While one lives, lines written on its thread are dropped (not printed, filed, counted or
/// captured): a second world re-simulating a run beside the game keeps its lines to itself.
/// Other threads log as usual. Nests.
class LogSilence {
public:
    LogSilence();
    ~LogSilence();
    LogSilence(const LogSilence&) = delete;
    LogSilence& operator=(const LogSilence&) = delete;
    /// Lines dropped on this thread by silences so far (all of them, nested or not).
    static long long Dropped();
};

/// Records every log line written while it lives (nested captures all record).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far; read it while no other thread logs (Count and Contains lock).
    const std::vector<LogLine>& Lines() const { return lines_; }
    /// Number of lines at this level whose text contains the fragment (all lines when empty).
    int Count(LogLevel level, const std::string& fragment = "") const;
    bool Contains(const std::string& fragment) const;
    bool Empty() const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace engine
