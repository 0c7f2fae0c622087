#include "base/culture.h"

#include <algorithm>

#include "base/text.h"

namespace zqd {

Culture Culture::FromName(std::string_view name) {
    constexpr std::string_view kGroupedByPoint[] = {"da", "de", "el", "es", "id", "it", "nl", "pt", "ro", "tr", "vi"};
    constexpr std::string_view kGroupedBySpace[] = {"cs", "fi", "fr", "hu", "nb", "pl", "ru", "sv", "uk"};

    if (EqualsIgnoreCase(name, "es-MX") || EqualsIgnoreCase(name, "es-US")) return {};
    const std::string language = ToLower(name.substr(0, name.find_first_of("-_")));
    if (std::ranges::count(kGroupedByPoint, language) > 0) return {",", "."};
    if (std::ranges::count(kGroupedBySpace, language) > 0) return {",", "\u00A0"};
    return {};
}

}  // namespace zqd
