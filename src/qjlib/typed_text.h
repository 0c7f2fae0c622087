#pragma once

#include <string_view>

#include "base/enum.h"
#include "core/xml_util.h"

// The typed reading behind `QJX_Text` and `QJX_XML`. It differs from `VRL::XMLUtil` in flag sets and in its warnings.
namespace zqd::typed_text {

int64_t ReadFlags(const EnumInfo& type, std::string_view text);
void Warn(std::string_view prefix, const Error& failure);

template <NamedEnum T>
T ReadFlags(std::string_view text) {
    return static_cast<T>(ReadFlags(EnumInfoOf<T>(), text));
}

template <class T>
T ReadOr(std::string_view text, T fallback, std::string_view warning_prefix) {
    if (text.empty()) return fallback;
    if constexpr (NamedEnum<T>) {
        if (Contains(text, "|")) return ReadFlags<T>(text);
    }
    try {
        return VRL::XMLUtil::ParsePiece<T>(text, LetterCase::Ignore);
    } catch (const Error& failure) {
        Warn(warning_prefix, failure);
        return fallback;
    }
}

}  // namespace zqd::typed_text
