#pragma once

#include <optional>
#include <string>

namespace zqd {

// The whole part of an arithmetic expression from a server. One that cannot be read, or whose value
// is no number within the range, logs a warning and gives none.
std::optional<int> EvaluateFormula(const std::string& expression);

}  // namespace zqd
