#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/event.h"

namespace zqd {

ZQD_ENUM(LogLevel, uint8_t, Info, Warning, Error, Exception);

// The process's log. A line goes to standard error and to the listeners of LogWritten. Any thread
// may write; listeners hear only the lines of the main thread.
void WriteLog(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) {
    WriteLog(LogLevel::Info, text);
}
inline void LogWarning(std::string_view text) {
    WriteLog(LogLevel::Warning, text);
}
inline void LogError(std::string_view text) {
    WriteLog(LogLevel::Error, text);
}
void LogException(const std::exception& failure);

Event<LogLevel, const std::string&>& LogWritten();

// Lines below `level` stay off standard error. Returns the level that was in force.
LogLevel SetConsoleLogLevel(LogLevel level);

// Runs `work`; a failure is logged and goes no further. Returns whether it ran through.
template <class Work>
bool LogFailures(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        LogException(failure);
        return false;
    }
}

// Marks what cannot be reached yet. Logs `what` the first time and goes on.
void NotBuilt(std::string_view what);

}  // namespace zqd
