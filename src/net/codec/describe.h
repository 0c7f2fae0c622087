/*
 * Builds at compile time the tables through which the codec handles a struct without knowing its
 * C++ type. A field's C++ type selects a DescribeValue overload, which gives a ValueType: a kind,
 * a size and functions that work on void pointers. FieldOf joins that to a name and an offset, and
 * the record macro gathers the fields, checks them against the struct's layout and defines its
 * kType. Value types point to those of their elements and keys, so nested types are followed by
 * address. Functions that take a ReadMemory allocate from it; the others use the ordinary heap.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/version.h"
#include "net/codec/packet_registry.h"
#include "net/codec/read_memory.h"
#include "net/codec/record_type.h"
#include "net/codec/wire_values.h"

// Describes a struct in its source file: the struct, its base, for a packet its id or PacketAttribute, and its own
// fields in the order declared.
//
//     ZQD_DESCRIBE_RECORD(P_World, Record, ZQD_FIELD(name), ZQD_FIELD(owner).Nullable().From(94));
//     ZQD_DESCRIBE_PACKET(C2L_Test, Packet, PID_C2L::Test, ZQD_FIELD(number));
//
// A field's type decides its wire form. A `SharedList` or `std::optional` field is nullable by itself; a `Shared`
// record is nullable when marked so. An unsupported type and fields out of order do not compile, nor does a field
// that is left out, unless it is small enough to hide in padding.
#define ZQD_DESCRIBE_RECORD(Type, Base, ...) ZQD_RECORD_TYPE(Type, Base, nullptr, __VA_ARGS__)

// The entry may refer to kType although its definition comes further down: kType is constinit, so
// it is complete before any dynamic initialiser runs. A bare id such as PID_C2L::Test becomes a
// PacketAttribute by implicit conversion, with the log type Detail.
#define ZQD_DESCRIBE_PACKET(Type, Base, attribute, ...)                       \
    static const ::zqd::VRL::PacketRegistry::Entry Type##_entry(Type::kType); \
    namespace Type##_description {                                            \
        using namespace ::zqd::VRL;                                           \
        constexpr PacketAttribute kAttribute = attribute;                     \
    }                                                                         \
    ZQD_RECORD_TYPE(Type, Base, &Type##_description::kAttribute, __VA_ARGS__)

// Self is the alias that the record macro sets up in its description namespace, so this works only
// among that macro's arguments. The field's own spelling becomes its name in logs.
#define ZQD_FIELD(field) ::zqd::VRL::FieldOf<decltype(Self::field)>(#field, offsetof(Self, field))

// The array starts with a blank because it may not be empty.
#define ZQD_RECORD_TYPE(Type, Base, packet, ...)                                                                \
    namespace Type##_description {                                                                              \
        using namespace ::zqd::VRL;                                                                             \
        using Self = Type;                                                                                      \
        using Parent = Base;                                                                                    \
        constexpr ValueInfo kList[] = {ValueInfo(), __VA_ARGS__};                                               \
        constexpr auto kFields = std::span<const ValueInfo>(kList).subspan(1);                                  \
        static_assert(std::is_base_of_v<Parent, Self> && FillsLayout(kFields, sizeof(Parent), sizeof(Self)),    \
                      "The description of " #Type " does not match the struct");                                \
    }                                                                                                           \
    const ::zqd::VRL::RecordType& Type::GetType() const {                                                       \
        return kType;                                                                                           \
    }                                                                                                           \
    constinit const ::zqd::VRL::RecordType Type::kType = {#Type,                                                \
                                                          ::zqd::VRL::TypeOfBase<Type##_description::Parent>(), \
                                                          Type##_description::kFields,                          \
                                                          packet,                                               \
                                                          &::zqd::VRL::CreateRecord<Type>,                      \
                                                          &::zqd::VRL::CreateRecordIn<Type>}

// Records have one base and no virtual one, so their offsets are constants.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace zqd::VRL {

// `assign` uses the type's own assignment, so the target must already hold a living T, not raw
// memory. Records and lists are described without this function and get no `assign` here.
template <class T>
constexpr ValueType TypeOfKind(ValueKind kind) {
    return {.kind = kind, .size = sizeof(T), .assign = [](void* target, const void* source) {
                ValueAt<T>(target) = ValueAt<T>(source);
            }};
}

// The type must match exactly, with no conversions: where int64_t is long, a long long field is
// refused. The final assertion depends on T, so it fails only when an unsupported type really gets
// there.
template <class T>
constexpr ValueKind SingleValueKind() {
    if constexpr (std::is_same_v<T, bool>)
        return ValueKind::Boolean;
    else if constexpr (std::is_same_v<T, int8_t>)
        return ValueKind::SByte;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return ValueKind::Byte;
    else if constexpr (std::is_same_v<T, int16_t>)
        return ValueKind::Int16;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return ValueKind::UInt16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return ValueKind::Int32;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return ValueKind::UInt32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return ValueKind::Int64;
    else if constexpr (std::is_same_v<T, uint64_t>)
        return ValueKind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return ValueKind::Single;
    else if constexpr (std::is_same_v<T, double>)
        return ValueKind::Double;
    else if constexpr (std::is_same_v<T, char16_t>)
        return ValueKind::Char;
    else if constexpr (std::is_same_v<T, Decimal>)
        return ValueKind::Decimal;
    else if constexpr (std::is_same_v<T, std::string>)
        return ValueKind::String;
    else if constexpr (std::is_same_v<T, DateTime>)
        return ValueKind::Datetime;
    else if constexpr (std::is_same_v<T, Version>)
        return ValueKind::Version;
    else if constexpr (std::is_same_v<T, IPAddress>)
        return ValueKind::Ip;
    else if constexpr (std::is_same_v<T, Bytes>)
        return ValueKind::Stream;
    else
        static_assert(sizeof(T) == 0, "Not supported type");
}

// The last argument only selects the overload, and lets the overloads find each other.
struct Describing {};

// One object for each type across the program, so other descriptions can keep its address. The
// null pointer is not dereferenced; its type alone picks the overload.
template <class T>
inline constexpr ValueType kValueType = DescribeValue(static_cast<T*>(nullptr), Describing());

// Takes records, enumerations and single values. For Shared, optional, List and OrderedMap the
// overloads below are more specialised and win.
template <class T>
constexpr ValueType DescribeValue(T*, Describing) {
    if constexpr (std::is_base_of_v<Record, T>) {
        // Only the address of kType is taken, not its contents, so a record may hold a Shared of
        // its own type without an endless description.
        return {.kind = ValueKind::Record, .size = sizeof(T), .record = &T::kType};
    } else if constexpr (std::is_enum_v<T>) {
        // An enumeration over uint8_t gets the kind Byte, while size and assignment are still
        // those of the enumeration itself.
        ValueType type = TypeOfKind<T>(SingleValueKind<std::underlying_type_t<T>>());
        type.enumeration = &EnumInfoOf<T>;
        return type;
    } else {
        return TypeOfKind<T>(SingleValueKind<T>());
    }
}

// Spares the compiler a control block for every class and list in every file that mentions them.
template <class T>
std::shared_ptr<void> CreateObject() {
    if constexpr (std::is_base_of_v<Record, T>) {
        Shared<Record> made = T::kType.Create();
        // `made` ends here, so its pointer moves on without a count up and down.
        return std::move(const_cast<std::shared_ptr<Record>&>(made.Pointer()));
    } else {
        // A void pointer cannot delete its object, so the deleter restores the type. As a plain
        // function pointer it has the same type for each T, and one kind of control block serves
        // them all.
        void (*const destroy)(void*) = [](void* object) { delete static_cast<T*>(object); };
        // The parentheses value-initialise, so a number starts at zero.
        return std::shared_ptr<void>(static_cast<void*>(new T()), destroy);
    }
}

template <class T>
std::shared_ptr<void> CreateObjectIn(ReadMemory& memory) {
    if constexpr (std::is_base_of_v<Record, T>) {
        return T::kType.CreateIn(memory);
    } else {
        // Puts the value and its count into a single block drawn from `memory`.
        return std::allocate_shared<T>(ReadMemory::Allocator<T>(&memory));
    }
}

// What an object made by CreateObjectIn is.
template <class T>
T* MadeObject(const std::shared_ptr<void>& object) {
    // CreateRecordIn erased the address as that of a Record, so the way back must pass through
    // Record before it reaches T. Other objects were erased directly from a T pointer.
    if constexpr (std::is_base_of_v<Record, T>)
        return static_cast<T*>(static_cast<Record*>(object.get()));
    else
        return static_cast<T*>(object.get());
}

template <class T>
constexpr ValueType DescribeValue(Shared<T>*, Describing) {
    ValueType type = TypeOfKind<Shared<T>>(ValueKind::Holder);
    type.element = &kValueType<T>;
    // Null stands for an absent value; the log formatter relies on this to tell absent from
    // present.
    type.contents = [](const void* value) -> const void* { return ValueAt<Shared<T>>(value).Get(); };
    // The count is a flag here: 0 empties the holder and returns null, while more than 0 puts in a
    // new object and returns its address to be filled.
    type.refill = [](void* value, int count) -> void* {
        std::shared_ptr<void> object = count > 0 ? CreateObject<T>() : nullptr;
        T* const pointer = static_cast<T*>(object.get());
        // The new pointer shares the ownership of `object` but points to T, so the deleter chosen
        // at creation still does the work.
        ValueAt<Shared<T>>(value) = std::shared_ptr<T>(std::move(object), pointer);
        return pointer;
    };
    // Takes no count and so makes an object each time; emptying the holder is left to `refill`.
    type.refill_in = [](void* value, ReadMemory& memory) -> void* {
        std::shared_ptr<void> object = CreateObjectIn<T>(memory);
        // Must be read before the move below, which leaves `object` empty.
        T* const pointer = MadeObject<T>(object);
        ValueAt<Shared<T>>(value) = std::shared_ptr<T>(std::move(object), pointer);
        return pointer;
    };
    return type;
}

template <class T>
constexpr ValueType DescribeValue(std::optional<T>*, Describing) {
    // The value lies inside the optional and needs no block of its own, so there is no
    // `refill_in`.
    ValueType type = TypeOfKind<std::optional<T>>(ValueKind::Holder);
    type.element = &kValueType<T>;
    type.contents = [](const void* value) -> const void* {
        const auto& held = ValueAt<std::optional<T>>(value);
        return held ? &*held : nullptr;
    };
    type.refill = [](void* value, int count) -> void* {
        auto& held = ValueAt<std::optional<T>>(value);
        // Clearing first makes a count of 0 leave the value absent, and keeps nothing of the old
        // value otherwise.
        held.reset();
        return count > 0 ? &held.emplace() : nullptr;
    };
    return type;
}

// The record that a list's element holds, if it is a `Shared` record.
template <class T>
struct HeldRecord {
    using Type = void;
};
// A List<Shared<P_World>> yields P_World here; a List<int32_t> or a List<Shared<int32_t>> keeps
// void and gets no record functions.
template <class R>
    requires std::is_base_of_v<Record, R>
struct HeldRecord<Shared<R>> {
    using Type = R;
};

template <class T>
constexpr ValueType DescribeValue(List<T>*, Describing) {
    static_assert(!std::is_same_v<T, bool>, "The elements of a List<bool> have no addresses; use List<uint8_t>");
    ValueType type{.kind = ValueKind::List, .size = sizeof(List<T>), .element = &kValueType<T>};
    type.contents = [](const void* value) -> const void* { return ValueAt<List<T>>(value).data(); };
    type.count = [](const void* value) { return ValueAt<List<T>>(value).Count(); };
    // Replaces the whole list: a count of 3 on a List<int32_t> gives three zeros and the address
    // of the first. The count must not be negative, as the cast would make it huge. For 0 the
    // address may be null, which is no failure.
    type.refill = [](void* value, int count) -> void* {
        return (ValueAt<List<T>>(value) = List<T>(std::vector<T>(static_cast<size_t>(count)))).data();
    };
    // With these two a reader adds the records one by one from its ReadMemory, instead of first
    // making a row of empty holders with `refill`. `start_records` has to come first, since it
    // drops the old elements.
    if constexpr (!std::is_void_v<typename HeldRecord<T>::Type>) {
        type.start_records = [](void* value, int count) {
            List<T>& list = ValueAt<List<T>>(value);
            list = List<T>();
            list.Reserve(count);
        };
        type.add_record = [](void* value, ReadMemory& memory) -> void* {
            using R = typename HeldRecord<T>::Type;
            std::shared_ptr<R> made = std::allocate_shared<R>(ReadMemory::Allocator<R>(&memory));
            // This is the address of the record, not of its place in the list, so it stays good
            // when further elements are added.
            R* const record = made.get();
            ValueAt<List<T>>(value).Add(std::move(made));
            return record;
        };
    }
    return type;
}

template <class K, class V>
constexpr ValueType DescribeValue(OrderedMap<K, V>*, Describing) {
    using Map = OrderedMap<K, V>;
    ValueType type = TypeOfKind<Map>(ValueKind::Dictionary);
    type.key = &kValueType<K>;
    type.element = &kValueType<V>;
    type.count = [](const void* value) { return ValueAt<Map>(value).Count(); };
    type.for_each_entry = [](const void* value, const ValueType::EntryVisitor& visit) {
        for (const auto& [key, item] : ValueAt<Map>(value)) visit(&key, &item);
    };
    // The key must be complete before it can be stored, so the callback fills a local one first.
    // The entry then goes in with an empty value, whose address is returned for the caller to
    // fill.
    type.add_entry = [](void* value, const std::function<void(void*)>& fill_key) -> void* {
        K key{};
        fill_key(&key);
        return &ValueAt<Map>(value).Add(key, V());
    };
    return type;
}

// What ZQD_FIELD makes: a field with the marks that may follow it.
struct FieldBuilder : ValueInfo {
    // Both ends of a range count: From(94).UpTo(99) covers 94 and 99 themselves. Each mark returns
    // a changed copy, which is why marks can be chained.
    constexpr FieldBuilder From(int16_t version) {
        value_attr.versions.first = version;
        return *this;
    }
    constexpr FieldBuilder UpTo(int16_t version) {
        value_attr.versions.last = version;
        return *this;
    }
    constexpr FieldBuilder Nullable() {
        // The table is constexpr, where a throw cannot be evaluated, so a misplaced mark stops the
        // build instead of failing at run time.
        if (valueType->kind != ValueKind::Holder) throw Error("Only a Shared or an optional can be absent");
        value_attr.type = PacketValueType::SerializeNullable;
        return *this;
    }
    // The field must still be listed, because FillsLayout accounts for its bytes. This overwrites
    // what Nullable sets, so the later of the two marks wins.
    constexpr FieldBuilder NotOnWire() {
        value_attr.type = PacketValueType::None;
        return *this;
    }
    // The log formatter then writes *** in place of the value.
    constexpr FieldBuilder Secret() {
        is_secret = true;
        return *this;
    }
    // Names the elements of a list in logs, where they would otherwise be called after the field
    // with .Value added.
    constexpr FieldBuilder KeyName(const char* element_name) {
        key_name = element_name;
        return *this;
    }
    constexpr FieldBuilder NonCopy(const char* context = NonCopyValueAttribute::kAllContexts) {
        non_copy.identifier = context;
        return *this;
    }
};

template <class T>
constexpr FieldBuilder FieldOf(const char* name, size_t offset) {
    FieldBuilder field;
    field.name = name;
    field.valueType = &kValueType<T>;
    field.offset = static_cast<uint32_t>(offset);
    field.alignment = alignof(T);
    // An optional number or a Shared list may be absent without a mark. A holder of a record may
    // not, until Nullable is added.
    const bool is_nullable =
        kValueType<T>.kind == ValueKind::Holder && kValueType<T>.element->kind != ValueKind::Record;
    return is_nullable ? field.Nullable() : field;
}

// Whether the fields follow one another from the end of the base to the end of the struct. The first may lie in the
// base's tail padding.
constexpr bool FillsLayout(std::span<const ValueInfo> fields, size_t base_size, size_t size) {
    // Rounds up to a multiple: offset 28 with alignment 8 gives 35 / 8 * 8 = 32, and 32 stays 32.
    const auto aligned = [](size_t offset, size_t alignment) {
        return (offset + alignment - 1) / alignment * alignment;
    };
    size_t end = fields.empty() ? base_size : fields.front().offset;
    // With a base of 24 bytes and a Record alignment of 8, the first field may start at 17 to 24.
    // A start at 32 would mean that a field was left out, and 16 lies too deep for tail padding.
    if (end > base_size || end + alignof(Record) <= base_size) return false;
    for (const ValueInfo& field : fields) {
        // After an int32_t at 24 the end is 28, so an int64_t must start at 32. If it starts at
        // 40, eight bytes in between were not described.
        if (field.offset != aligned(end, field.alignment)) return false;
        end = field.offset + field.valueType->size;
    }
    // Catches fields missing at the end: an end of 36 rounds to 40, which must be the struct's
    // size. This takes the struct to be aligned like Record.
    return aligned(end, alignof(Record)) == size;
}

// An abstract base ends the chain of parents with null. Any other base must be described itself,
// since its kType is used here.
template <class Base>
constexpr const RecordType* TypeOfBase() {
    if constexpr (std::is_abstract_v<Base>)
        return nullptr;
    else
        return &Base::kType;
}

template <class T>
Shared<Record> CreateRecord() {
    // One block for the record and its count.
    return std::shared_ptr<Record>(std::make_shared<T>());
}

// The record and its count lie together.
template <class T>
std::shared_ptr<void> CreateRecordIn(ReadMemory& memory) {
    std::shared_ptr<T> made = std::allocate_shared<T>(ReadMemory::Allocator<T>(&memory));
    // The void pointer returned must hold the address of the Record part, which is what MadeObject
    // expects; ownership stays with the block made for T.
    Record* const record = made.get();
    return std::shared_ptr<void>(std::move(made), static_cast<void*>(record));
}

}  // namespace zqd::VRL
