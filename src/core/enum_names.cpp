#include "core/enum_names.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zqd::VRL {

EnumNames::EnumNames(const EnumInfo& type) {
    // At most half full, so that a miss ends soon.
    const size_t size = std::bit_ceil(std::max<size_t>(type.Members().size() * 2, 8));
    slots_.resize(size);
    mask_ = size - 1;
    for (const EnumInfo::Member& member : type.Members()) {
        size_t at = Hash(member.name) & mask_;
        while (slots_[at].name.data() != nullptr) at = (at + 1) & mask_;
        slots_[at] = {member.name, member.value};
    }
}

uint64_t EnumNames::Hash(std::string_view name) {
    const char* text = name.data();
    const size_t size = name.size();
    uint64_t first = 0;
    uint64_t last = 0;
    if (size >= 8) {
        std::memcpy(&first, text, 8);
        std::memcpy(&last, text + size - 8, 8);
    } else if (size >= 4) {
        uint32_t first_four;
        uint32_t last_four;
        std::memcpy(&first_four, text, 4);
        std::memcpy(&last_four, text + size - 4, 4);
        first = first_four;
        last = last_four;
    } else if (size > 0) {
        first = uint64_t{static_cast<unsigned char>(text[0])} |
                uint64_t{static_cast<unsigned char>(text[size / 2])} << 8 |
                uint64_t{static_cast<unsigned char>(text[size - 1])} << 16;
    }
    uint64_t hash = (first ^ size) * 0x9E3779B97F4A7C15ull;
    hash = (hash ^ std::rotl(last, 31)) * 0xC2B2AE3D27D4EB4Full;
    return hash ^ (hash >> 29);
}

}  // namespace zqd::VRL
