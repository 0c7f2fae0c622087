#include "core/debug.h"

namespace zqd {
namespace {

void Forward(LogLevel level, const FormatArg& message, const Trackable* context) {
    WriteLog(level, context ? Format("{0} ({1})", message, TypeName(typeid(*context))) : ToText(message));
}

}  // namespace

void Debug::LogError(const FormatArg& message, const Trackable* context) {
    Forward(LogLevel::Error, message, context);
}

void Debug::LogWarning(const FormatArg& message, const Trackable* context) {
    Forward(LogLevel::Warning, message, context);
}

void Debug::LogException(const std::exception& failure, const Trackable* context) {
    Forward(LogLevel::Exception, failure, context);
}

}  // namespace zqd
