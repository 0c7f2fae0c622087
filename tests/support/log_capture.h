#pragma once

#include <string>
#include <string_view>

#include "base/list.h"
#include "base/log.h"

namespace zqd {

// Collects what is logged while it lives.
class LogCapture : public Trackable {
public:
    LogCapture() { LogWritten() += Bind(this, &LogCapture::OnLine); }

    // Whether a warning or an error holds `text`.
    bool Has(std::string_view text) const {
        const auto holds = [&](const std::string& line) { return line.find(text) != std::string::npos; };
        return warnings.Exists(holds) || errors.Exists(holds);
    }
    void Clear() { infos = warnings = errors = {}; }

    List<std::string> infos;
    List<std::string> warnings;
    // Exceptions too.
    List<std::string> errors;

private:
    void OnLine(LogLevel level, const std::string& text) {
        (level == LogLevel::Info ? infos : level == LogLevel::Warning ? warnings : errors).Add(text);
    }
};

}  // namespace zqd
