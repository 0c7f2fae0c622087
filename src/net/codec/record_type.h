#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"

// The run-time description of records. The writer, the reader, the log text, the copier and the JSON form all walk
// it. Descriptions are constants, so any thread may use them.
namespace zqd::VRL {

class ReadMemory;

// An enumeration has the kind of its underlying integer. A holder is a `Shared` or a `std::optional`.
enum class ValueKind : uint8_t {
    Boolean,
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Char,
    Decimal,
    String,
    Datetime,
    Version,
    Ip,
    Stream,
    Record,
    Holder,
    List,
    Dictionary,
};

// One type of value, with the operations that reach inside it. Only those of its kind are set.
struct ValueType {
    using EntryVisitor = std::function<void(const void* key, const void* value)>;

    ValueKind kind;
    size_t size;

    // Records and lists have none: they are copied part by part.
    void (*assign)(void* target, const void* source) = nullptr;
    const EnumInfo& (*enumeration)() = nullptr;
    const RecordType* record = nullptr;
    // What a holder holds, a list's elements or a dictionary's values.
    const ValueType* element = nullptr;
    const ValueType* key = nullptr;

    // What a holder holds (null when absent), or the first of a list's adjacent elements.
    const void* (*contents)(const void* value) = nullptr;
    int (*count)(const void* value) = nullptr;
    // Replaces a holder's or list's contents by `count` default values and answers the first.
    void* (*refill)(void* value, int count) = nullptr;
    // For a `Shared` holder: gives it a new default value made in a reading's memory, and answers it.
    void* (*refill_in)(void* value, ReadMemory& memory) = nullptr;
    // For a list of `Shared` records: empties it, with room for `count`, and then adds a new record made in a
    // reading's memory and answers it. A reader reads each record as it comes, while it is still in the cache.
    void (*start_records)(void* value, int count) = nullptr;
    void* (*add_record)(void* value, ReadMemory& memory) = nullptr;

    void (*for_each_entry)(const void* value, const EntryVisitor& visit) = nullptr;
    // Adds a default value under the key that `fill_key` sets, and answers it. Throws for a key that exists.
    void* (*add_entry)(void* value, const std::function<void(void* key)>& fill_key) = nullptr;

    bool IsInteger() const { return kind >= ValueKind::SByte && kind <= ValueKind::UInt64; }
    // For the integer kinds. Storing cuts the number to the width.
    int64_t LoadInteger(const void* value) const;
    void StoreInteger(void* value, int64_t number) const;

    // Calls `visit` with each element of a list.
    template <class Visit>
    void ForEachElement(const void* list, Visit visit) const {
        const auto* item = static_cast<const std::byte*>(contents(list));
        for (int left = count(list); left > 0; --left, item += element->size) visit(item);
    }
    // Gives a list `length` new elements and calls `fill` with each.
    template <class Fill>
    void FillElements(void* list, int length, Fill fill) const {
        auto* item = static_cast<std::byte*>(refill(list, length));
        for (; length > 0; --length, item += element->size) fill(item);
    }
};

template <class T>
const T& ValueAt(const void* value) {
    return *static_cast<const T*>(value);
}
template <class T>
T& ValueAt(void* value) {
    return *static_cast<T*>(value);
}

enum class PacketValueType : uint8_t { None, Serialize, SerializeNullable };

// Whether, how and in which protocol versions a field travels.
struct PacketValueAttribute {
    PacketValueType type = PacketValueType::Serialize;
    VersionRange versions;

    bool IsSerializable() const { return type != PacketValueType::None; }
    bool IsNullable() const { return type == PacketValueType::SerializeNullable; }
    bool IsVersion(int16_t protocol_version) const { return versions.Contains(protocol_version); }
};

// Keeps a field out of the copies made for one context, or for all.
struct NonCopyValueAttribute {
    static constexpr const char* kAllContexts = "-ALL-";

    const char* identifier = nullptr;

    bool isCopyable(std::string_view context) const {
        return !identifier || (identifier != std::string_view(kAllContexts) && identifier != context);
    }
};

// One field of a record.
struct ValueInfo {
    const char* name = nullptr;
    const ValueType* valueType = nullptr;
    uint32_t offset = 0;
    uint8_t alignment = 1;
    // Masked in log texts.
    bool is_secret = false;
    PacketValueAttribute value_attr;
    // What log texts call the elements of a list, in place of "<name>.Value".
    const char* key_name = nullptr;
    NonCopyValueAttribute non_copy;

    const void* In(const void* record) const { return static_cast<const std::byte*>(record) + offset; }
    void* In(void* record) const { return static_cast<std::byte*>(record) + offset; }
};

// One record or packet class.
struct RecordType {
    const char* name;
    const RecordType* base;
    std::span<const ValueInfo> own_fields;
    // Null for a record that is no packet.
    const PacketAttribute* packet;
    Shared<Record> (*Create)();
    // A new record of this type in a reading's memory; the handle points at its `Record`.
    std::shared_ptr<void> (*CreateIn)(ReadMemory& memory);

    // Throws for a record that is no packet.
    Shared<Packet> CreatePacket() const;

    // Inherited fields first, including those that never travel.
    template <class Visit>
    void ForEachField(Visit&& visit) const {
        if (base) base->ForEachField(visit);
        for (const ValueInfo& field : own_fields) visit(field);
    }
    const ValueInfo* FindField(std::string_view field_name) const;

    // Collects the upper-case path of every single value into `names`, and throws when one is there already.
    void CheckNames(List<std::string>& names, const std::string& path) const;
};

}  // namespace zqd::VRL
