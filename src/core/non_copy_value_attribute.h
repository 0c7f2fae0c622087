#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/error.h"

namespace zqd::VRL {

// A marker on a field that keeps a field-by-field copier away from it: every copier, or the one that
// goes by the named identifier type.
struct NonCopyValueAttribute {
    static constexpr const char* kAll = "-ALL-";

    NonCopyValueAttribute() = default;
    explicit NonCopyValueAttribute(const std::type_info& type) : identifier(TypeName(type)) {}
    explicit NonCopyValueAttribute(std::string text) : identifier(std::move(text)) {}

    // Whether the copier of `Identifier` may copy a field that carries these markers.
    template <class Identifier>
    static bool isCopyable(std::span<const NonCopyValueAttribute> markers) {
        return std::ranges::none_of(markers, [](const NonCopyValueAttribute& marker) {
            return marker.identifier == kAll || marker.identifier == TypeName(typeid(Identifier));
        });
    }

    std::string identifier = kAll;
};

}  // namespace zqd::VRL
