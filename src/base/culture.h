#pragma once

#include <string_view>

namespace zqd {

// The separators with which a language writes numbers. The default writes 1,234.5.
struct Culture {
    std::string_view decimal_separator = ".";
    std::string_view group_separator = ",";

    // For a name such as "de-DE" or "fr"; an unknown name gives the default.
    static Culture FromName(std::string_view name);
};

}  // namespace zqd
