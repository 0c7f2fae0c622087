#pragma once

#include <exception>
#include <string_view>

#include "base/format.h"
#include "base/log.h"
#include "base/ref.h"

namespace zqd {

// The log of the game's code. Warnings, errors and exceptions reach the process's log; plain messages
// and assertions are dropped. A context is the object that a message is about: its class is named
// after the text.
class Debug {
public:
    static void LogError(const FormatArg& message, const Trackable* context = nullptr);
    static void LogWarning(const FormatArg& message, const Trackable* context = nullptr);
    static void LogException(const std::exception& failure, const Trackable* context = nullptr);

    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogError(Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(const Trackable* context, std::string_view format, const Args&... args) {
        LogError(Format(format, args...), context);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(Format(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(const Trackable* context, std::string_view format, const Args&... args) {
        LogWarning(Format(format, args...), context);
    }

    static void Log(const FormatArg& message, const Trackable* context = nullptr) {}
    static void LogFormat(const auto&... context_format_and_args) {}
    static void Assert(bool condition, const auto&... message) {}
    static void AssertFormat(bool condition, std::string_view format, const auto&... args) {}
};

}  // namespace zqd
