#pragma once

#include <string>
#include <string_view>

#include "base/format.h"

namespace zqd {

// The text of the key "<table>_<category>_<idn>", or with `key_only` that key.
std::string CategoryText(std::string_view table, const FormatArg& category, int idn, bool key_only);

}  // namespace zqd
