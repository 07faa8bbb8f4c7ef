#pragma once
// Log: error, warning and info lines. Lines go to standard error unless a LogCapture is active, which
// records them (tests assert the exact messages there).

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    /// Info lines are dropped unless verbose (errors and warnings always go out).
    static void SetVerbose(bool verbose);
};

/// While alive, every log line is recorded here instead of printed (the innermost capture wins).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    std::vector<std::string> Messages(LogLevel level) const;
    std::vector<std::string> Errors() const { return Messages(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return Messages(LogLevel::Warning); }
    /// How many lines of that level contain `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines;
    LogCapture* previous;
};

} // namespace Engine
