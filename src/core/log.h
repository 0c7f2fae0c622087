#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/format.h"

namespace zqd::VRL {

// The framework's log. It has no output of its own: a message goes to the callback of its channel,
// else with the channel's prefix to `_Log`, else nowhere. A text without arguments is passed on as it
// is; one with arguments is formatted, but only when somebody listens.
class Log {
public:
    using _LogDelegate = Delegate<void(const std::string&)>;

    static inline _LogDelegate _Log;
    static inline _LogDelegate _LogError;
    static inline _LogDelegate _LogWarning;
    static inline _LogDelegate _LogImportant;
    static inline _LogDelegate _LogDB;
    static inline _LogDelegate _LogUserLog;
    static inline _LogDelegate _Notification;
    // Whether a disconnect caused by a packet's handler carries the text of that packet.
    static inline bool g_UserDisconnectWithPacketLog = true;

    static void Write(std::string_view text, const auto&... args) { Send(_Log, "", text, {FormatArg(args)...}); }
    static void WriteError(std::string_view text, const auto&... args) {
        Send(_LogError, "Error : ", text, {FormatArg(args)...});
    }
    static void WriteWarning(std::string_view text, const auto&... args) {
        Send(_LogWarning, "Warning : ", text, {FormatArg(args)...});
    }
    static void WriteImportant(std::string_view text, const auto&... args) {
        Send(_LogImportant, "Important : ", text, {FormatArg(args)...});
    }
    static void WriteDB(std::string_view text, const auto&... args) {
        Send(_LogDB, "DB : ", text, {FormatArg(args)...});
    }
    static void WriteUserLog(std::string_view text, const auto&... args) {
        Send(_LogUserLog, "UserLog : ", text, {FormatArg(args)...});
    }
    // Never falls back on `_Log`.
    static void SendNotification(const std::string& text) { _Notification(text); }

private:
    static void Send(const _LogDelegate& channel, std::string_view prefix, std::string_view text,
                     std::initializer_list<FormatArg> args);
};

}  // namespace zqd::VRL
