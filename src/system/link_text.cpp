/*
 * Strips a prefix wherever it occurs, not just at the start, copying other characters singly: with
 * "ab", "abxABy" becomes "xy".
 */
#include "system/link_text.h"
#include "base/text.h"

namespace zqd {

std::optional<std::string> WithoutLinkPrefix(std::string_view text, std::string_view prefix) {
    if (!StartsWithIgnoreCase(text, prefix)) return std::nullopt;
    std::string rest;
    while (!text.empty()) {
        const bool at_prefix = EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
        if (!at_prefix) rest += text.front();
        text.remove_prefix(at_prefix ? prefix.size() : 1);
    }
    return rest;
}

}  // namespace zqd
