/*
 * Writes lines at or above the console level to standard error, and offers the main thread's lines
 * to the listeners whatever their level.
 */
#include "base/log.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <set>

namespace zqd {
namespace {

std::atomic<LogLevel> console_level = LogLevel::Info;

void TellListeners(LogLevel level, std::string_view text) {
    // A listener that logs, or fails, must not start over.
    static bool telling = false;
    // A plain bool will do, since only the main thread gets here. A listener's failure is logged
    // through `WriteLog`, which comes back to this line and stops.
    if (telling) return;
    telling = true;
    LogFailures([&] { LogWritten()(level, std::string(text)); });
    telling = false;
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
    if (level >= console_level) {
        const std::string line = "[" + EnumName(level) + "] " + std::string(text) + "\n";
        // Written in one call, so that lines from several threads do not mix.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (gettid() == getpid()) TellListeners(level, text);
}

void LogException(const std::exception& failure) {
    WriteLog(LogLevel::Exception, TypeName(typeid(failure)) + ": " + failure.what());
}

Event<LogLevel, const std::string&>& LogWritten() {
    // Never destroyed, so that destructors may still log at exit.
    static auto* const event = new Event<LogLevel, const std::string&>();
    return *event;
}

LogLevel SetConsoleLogLevel(LogLevel level) {
    return console_level.exchange(level);
}

void NotBuilt(std::string_view what) {
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(what).second) LogInfo("Not built yet: " + std::string(what));
}

}  // namespace zqd
