#pragma once

#include <cstdint>
#include <string_view>

#include "base/list.h"
#include "net/codec/record_type.h"

namespace zqd::VRL {

// Every packet class of the program. Classes enter it through their description, before `main`.
class PacketRegistry {
public:
    struct Entry {
        explicit Entry(const RecordType& type);
    };

    static const List<const RecordType*>& All();
    // Null when there is none.
    static const RecordType* Find(const PacketIdType& id_type, int16_t id);
    static const RecordType* Find(std::string_view class_name);
};

}  // namespace zqd::VRL
