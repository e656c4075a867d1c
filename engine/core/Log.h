#pragma once
// The engine's debug log (any thread may write): info, warning and error lines to stderr and, once a file is set,
// to a log file. Tests capture lines with LogCapture. Lines are built from any streamable
// values: Log::Info("speed ", speed, " Km/h").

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
    /// Also append every line to this file (empty path: stop writing a file).
    static void SetFile(const std::string& path);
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
