#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/format.h"
#include "base/value.h"

namespace zqd {

// A development log with four levels, a log file and listeners. It drops every message unless `IsEditor` or `IsDev` is
// set. Each operation takes a composite format and its arguments, or a list of values to print as "(1)(a)". A bad
// format and a log file that cannot be written throw. Main thread only.
class QJX_LOG {
public:
    ZQD_NESTED_ENUM(ELevel, int32_t, Error, Warning, Debug, Noraml);
    using OnLogCallback = Delegate<void(const std::string& logText)>;

    // Whether the client runs as the development editor's edition.
    static inline bool IsEditor = false;
    static inline bool IsDev = false;

    template <class... Args>
    static void Log(ELevel level, std::string_view format, const Args&... args) {
        PassOn(level, Format(format, args...));
    }
    static void Log(ELevel level, const ValueList& values);

    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        Log(ELevel::Noraml, format, args...);
    }
    static void Log(const ValueList& values) { Log(ELevel::Noraml, values); }

    template <class... Args>
    static void LogError(const Args&... message) {
        Log(ELevel::Error, message...);
    }
    template <class... Args>
    static void LogWarning(const Args&... message) {
        Log(ELevel::Warning, message...);
    }
    template <class... Args>
    static void LogDebug(const Args&... message) {
        Log(ELevel::Debug, message...);
    }
    template <class... Args>
    static void LogEditor(const Args&... message) {
        if (IsEditor) Log(ELevel::Debug, message...);
    }
    // Braces are taken literally.
    static void LogText(std::string_view text) { PassOn(ELevel::Debug, text); }

    static bool LOG_TO_FILE() { return _LogToFile; }
    // Switching on begins a new file in the documents folder.
    static void SetLOG_TO_FILE(bool on);
    static std::string LogFileName() { return mLogFileName; }
    // Adds a listener.
    static void SetCallback(OnLogCallback callback);

private:
    static void PassOn(ELevel level, std::string_view message);

    static inline bool _LogToFile = false;
    static inline std::string mLogFileName = "default.log";
    static inline List<OnLogCallback> mLogCallback;
};

}  // namespace zqd
