#include "core/log.h"

namespace zqd::VRL {

void Log::Send(const _LogDelegate& channel, std::string_view prefix, std::string_view text,
               std::initializer_list<FormatArg> args) {
    if (!channel && !_Log) return;
    const std::string message = args.size() == 0 ? std::string(text) : FormatList(text, args);
    if (channel) {
        channel(message);
    } else {
        _Log(std::string(prefix) + message);
    }
}

}  // namespace zqd::VRL
