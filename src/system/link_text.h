#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zqd {

// For a text that begins with the prefix, in any letter case: the text with every such prefix removed.
std::optional<std::string> WithoutLinkPrefix(std::string_view text, std::string_view prefix);

}  // namespace zqd
