/*
 * Builds log lines and hands them to the engine log, the log file and the listeners. The public
 * operations end in `PassOn`, which applies the `IsEditor` or `IsDev` condition.
 */
#include "qjlib/qjx_log.h"

#include "base/date_time.h"
#include "base/files.h"
#include "core/debug.h"
#include "qjlib/qjx_path.h"

namespace zqd {

void QJX_LOG::Log(ELevel level, const ValueList& values) {
    std::string message;
    // The text goes straight to `PassOn`, so braces inside a value are not read as a format.
    for (const Value& value : values) message += "(" + value.ToString() + ")";
    PassOn(level, message);
}

void QJX_LOG::SetLOG_TO_FILE(bool on) {
    _LogToFile = on;
    if (!on) return;
    mLogFileName = QJX_Path::GetDocumentsFilePath(Format("Log-{0:yyyyMMdd-HHmmss}.log", DateTime::Now()));
    // The flag and the name are set by now, so this becomes the first line of the new file.
    LogDebug("** Begin New Log file **");
}

void QJX_LOG::SetCallback(OnLogCallback callback) {
    if (callback) mLogCallback.Add(std::move(callback));
}

void QJX_LOG::PassOn(ELevel level, std::string_view message) {
    if (!IsEditor && !IsDev) return;
    const std::string line = Format("[QJ:{0}]{1}", level, message);
    // The other two levels reach just the file and the listeners.
    if (level == ELevel::Warning) Debug::LogWarning(line);
    if (level == ELevel::Error) Debug::LogError(line);
    if (_LogToFile)
        AppendToFile(mLogFileName, Format("[{0}][{1:yyyy-MM-dd HH:mm:ss}] {2}\n", level, DateTime::Now(), line));
    // Iterates over a copy, so a listener may add another through `SetCallback` without upsetting
    // the loop; the new one hears the next message.
    for (const OnLogCallback& callback : List(mLogCallback)) callback(Format("[{0}] {1}", level, line));
}

}  // namespace zqd
