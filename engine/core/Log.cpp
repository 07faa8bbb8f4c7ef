/*
 * Routes each log line either to the innermost capture or to standard error. The three level
 * functions all pass through Write, which alone decides. Captures form a stack through their
 * previous pointers, with activeCapture as its top.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
LogCapture* activeCapture = nullptr;
bool verboseLog = false;
} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::SetVerbose(bool verbose) {
    verboseLog = verbose;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Checked before the verbose filter, so a capture records info lines even when they would not
    // be printed.
    if (activeCapture) {
        activeCapture->lines.push_back({level, std::string(message)});
        return;
    }
    if (level == LogLevel::Info && !verboseLog)
        return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() : previous(activeCapture) {
    activeCapture = this;
}
LogCapture::~LogCapture() {
    // Restores the outer capture, so nested captures must end in reverse order of their creation.
    activeCapture = previous;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> result;
    for (const auto& line : lines)
        if (line.level == level)
            result.push_back(line.message);
    return result;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int count = 0;
    for (const auto& line : lines)
        if (line.level == level && line.message.find(fragment) != std::string::npos)
            ++count;
    return count;
}

} // namespace Engine
