#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/enum.h"

namespace zqd::VRL {

// The exact names of an enumeration's members in an open hash, for the table readers, which meet a member's name
// alone in nearly every cell of such a column: found without searching the members one by one.
class EnumNames {
public:
    explicit EnumNames(const EnumInfo& type);

    // The value of the first member of exactly that name, as `EnumInfo::Parse` reads it.
    std::optional<int64_t> Find(std::string_view name) const {
        for (size_t at = Hash(name) & mask_;; at = (at + 1) & mask_) {
            const Entry& entry = slots_[at];
            if (entry.name.data() == nullptr) return std::nullopt;
            if (entry.name == name) return entry.value;
        }
    }

private:
    // A free slot has no name.
    struct Entry {
        std::string_view name;
        int64_t value = 0;
    };

    // Mixes the length and the first and last bytes, which is all that tells most names apart.
    static uint64_t Hash(std::string_view name);

    std::vector<Entry> slots_;
    size_t mask_ = 0;
};

template <NamedEnum E>
const EnumNames& EnumNamesOf() {
    // Never destroyed, as the enumeration's own information.
    static const EnumNames& names = *new EnumNames(EnumInfoOf<E>());
    return names;
}

}  // namespace zqd::VRL
