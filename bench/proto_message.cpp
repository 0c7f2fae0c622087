/*
 * Copies a record into a Protocol Buffers message through reflection, guided by the record's own
 * field descriptions. FillMessage makes a Filler for one protocol version, whose Record method
 * pairs the wire fields with the message's fields by position and hands the values to Value. Value
 * writes single values itself and goes on to Record for nested records, to Item for the elements
 * of lists and dictionaries, and to Element for holders, so the walk goes as deep as the data. The
 * message must come from the schema printed for the same record type and version, as no names are
 * compared.
 */
#include "bench/proto_message.h"

#include <cstring>

#include "base/date_time.h"
#include "base/error.h"
#include "base/version.h"
#include "bench/proto/wire_fields.h"
#include "net/codec/wire_values.h"

namespace zqd {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using VRL::ValueKind;
using VRL::ValueType;

// The 64 bits of the codec's date-time.
uint64_t TimeBits(DateTime time) {
    // Read before the conversion below, so that a local time keeps its Local mark although its
    // ticks become universal ones.
    const DateTimeKind kind = time.Kind();
    const int64_t ticks = (kind == DateTimeKind::Local ? time.ToUniversalTime() : time).Ticks();
    // The kind takes the top two bits and the ticks the 62 below: a kind numbered 1 adds
    // 0x4000000000000000.
    return static_cast<uint64_t>(ticks) | uint64_t{ToNumber(kind)} << 62;
}

class Filler {
public:
    explicit Filler(int16_t version) : version_(version) {}

    void Record(const VRL::RecordType& type, const void* record, Message& message) {
        const auto* descriptor = message.GetDescriptor();
        int number = 0;
        for (const VRL::ValueInfo* field : proto_schema::WireFields(type, version_)) {
            // field() takes a position from 0, not a field number: the third wire field is
            // field(2), which the schema numbers 3. Each wire field must use up one position, even
            // when its value is absent, or the later ones would land in the wrong fields.
            const FieldDescriptor* target = descriptor->field(number++);
            const ValueType& value_type = *field->valueType;
            const void* value = field->In(record);
            // An absent value that may be null matches none of the three branches, so its field
            // stays unset.
            if (value_type.kind != ValueKind::Holder) {
                Value(message, target, value_type, value);
            } else if (const void* held = value_type.contents(value)) {
                Value(message, target, *value_type.element, held);
            } else if (!field->value_attr.IsNullable()) {
                // The codec writes a default record in place of an absent one that may not be absent.
                const ValueType& record_type = *value_type.element;
                // The temporary record lives until the end of this statement, long enough for
                // Value to copy from it.
                Value(message, target, record_type, record_type.record->Create().Get());
            }
        }
    }

private:
    // Sets a single field, or adds to a repeated one.
    void Value(Message& message, const FieldDescriptor* field, const ValueType& type, const void* value) {
        const auto* reflection = message.GetReflection();
        // True only when one value is to be appended to a repeated field. A list or a dictionary
        // also has a repeated field, but is the whole of it, and appends through its own elements.
        const bool repeated =
            field->is_repeated() && type.kind != ValueKind::List && type.kind != ValueKind::Dictionary;
        // The integer kinds share this path: the value is widened to 64 bits, and the given setter
        // or adder narrows it to the field's type.
        const auto integer = [&](auto set, auto add) {
            const int64_t number = type.LoadInteger(value);
            repeated ? add(reflection, &message, field, number) : set(reflection, &message, field, number);
        };
        const auto text = [&](const std::string& data) {
            repeated ? reflection->AddString(&message, field, data) : reflection->SetString(&message, field, data);
        };
        switch (type.kind) {
            case ValueKind::Boolean:
                return repeated ? reflection->AddBool(&message, field, VRL::ValueAt<bool>(value))
                                : reflection->SetBool(&message, field, VRL::ValueAt<bool>(value));
            case ValueKind::SByte:
            case ValueKind::Int16:
            case ValueKind::Int32: return integer(&Int32Set, &Int32Add);
            case ValueKind::Byte:
            case ValueKind::UInt16:
            case ValueKind::UInt32: return integer(&UInt32Set, &UInt32Add);
            case ValueKind::Int64: return integer(&Int64Set, &Int64Add);
            case ValueKind::UInt64: return integer(&UInt64Set, &UInt64Add);
            case ValueKind::Char: return Unsigned(message, field, repeated, VRL::ValueAt<char16_t>(value));
            case ValueKind::Single:
                return repeated ? reflection->AddFloat(&message, field, VRL::ValueAt<float>(value))
                                : reflection->SetFloat(&message, field, VRL::ValueAt<float>(value));
            case ValueKind::Double:
                return repeated ? reflection->AddDouble(&message, field, VRL::ValueAt<double>(value))
                                : reflection->SetDouble(&message, field, VRL::ValueAt<double>(value));
            // Reflection goes by the C++ type, so the schema's fixed64 takes the UInt64 calls, as
            // its fixed32 takes the UInt32 ones for an address.
            case ValueKind::Datetime: {
                const uint64_t bits = TimeBits(VRL::ValueAt<DateTime>(value));
                return repeated ? reflection->AddUInt64(&message, field, bits)
                                : reflection->SetUInt64(&message, field, bits);
            }
            case ValueKind::Ip: {
                uint32_t address = 0;
                // The first four bytes are taken in memory order: 127, 0, 0, 1 become 0x0100007F
                // on a little-endian machine.
                std::memcpy(&address, VRL::ValueAt<VRL::IPAddress>(value).bytes.data(), sizeof address);
                return Unsigned(message, field, repeated, address);
            }
            case ValueKind::String: return text(VRL::ValueAt<std::string>(value));
            case ValueKind::Version: return text(VRL::ValueAt<Version>(value).ToString());
            // The decimal's memory as it stands, with its length given, so that zero bytes do not
            // end the text.
            case ValueKind::Decimal: return text(std::string(static_cast<const char*>(value), sizeof(VRL::Decimal)));
            case ValueKind::Stream: {
                const Bytes& bytes = VRL::ValueAt<Bytes>(value);
                return text(std::string(bytes.begin(), bytes.end()));
            }
            case ValueKind::Record:
                // Either call makes the nested message present, even if Record then sets no field
                // in it.
                return Record(*type.record, value,
                              *(repeated ? reflection->AddMessage(&message, field)
                                         : reflection->MutableMessage(&message, field)));
            // Record has already opened a field's own holder, so this one is an element, a key or
            // a holder within a holder. Its absence cannot simply leave a field out, and Element
            // decides what is written.
            case ValueKind::Holder: return Element(message, field, *type.element, type.contents(value));
            case ValueKind::List:
                // An empty list adds nothing, so in the message it looks the same as an absent
                // one.
                return type.ForEachElement(value, [&](const void* item) { Item(message, field, *type.element, item); });
            case ValueKind::Dictionary:
                return type.for_each_entry(value, [&](const void* key, const void* item) {
                    Message& entry = *reflection->AddMessage(&message, field);
                    const auto* entry_fields = entry.GetDescriptor();
                    Item(entry, entry_fields->field(0), *type.key, key);
                    Item(entry, entry_fields->field(1), *type.element, item);
                });
        }
    }

    // An element of a list or a dictionary. One that is itself a list or a dictionary has a message of its own.
    void Item(Message& message, const FieldDescriptor* field, const ValueType& type, const void* value) {
        const ValueType& unheld = proto_schema::Unheld(type);
        const bool wrapped =
            field->is_repeated() && (unheld.kind == ValueKind::List || unheld.kind == ValueKind::Dictionary);
        if (!wrapped) return Value(message, field, type, value);
        // A repeated field cannot hold another directly, so a list of lists [[1, 2], [3]] becomes
        // two wrappers, one with 1 and 2 and one with 3. The wrapper is added before the inner
        // list is looked at, so an empty or absent one still keeps its place. The type is passed
        // with its holder, for Value to see that absence.
        Message& wrapper = *message.GetReflection()->AddMessage(&message, field);
        Value(wrapper, wrapper.GetDescriptor()->field(0), type, value);
    }

    // A held element; an absent one is written in its empty form, as the codec does.
    void Element(Message& message, const FieldDescriptor* field, const ValueType& type, const void* held) {
        if (held) return Value(message, field, type, held);
        if (type.kind == ValueKind::String) return Value(message, field, type, &kEmpty);
        if (type.kind == ValueKind::List || type.kind == ValueKind::Dictionary) return;
        // Reached for an absent record or number, for instance. What was written before the throw
        // stays in the message.
        throw Error("An absent element cannot be written");
    }

    static void Unsigned(Message& message, const FieldDescriptor* field, bool repeated, uint32_t number) {
        const auto* reflection = message.GetReflection();
        repeated ? reflection->AddUInt32(&message, field, number) : reflection->SetUInt32(&message, field, number);
    }

    using Reflection = google::protobuf::Reflection;
    // These adapters give reflection's setters and adders one signature, so that `integer` can
    // take any pair of them.
    static void Int32Set(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) {
        r->SetInt32(m, f, static_cast<int32_t>(n));
    }
    static void Int32Add(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) {
        r->AddInt32(m, f, static_cast<int32_t>(n));
    }
    static void UInt32Set(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) {
        r->SetUInt32(m, f, static_cast<uint32_t>(n));
    }
    static void UInt32Add(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) {
        r->AddUInt32(m, f, static_cast<uint32_t>(n));
    }
    static void Int64Set(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) { r->SetInt64(m, f, n); }
    static void Int64Add(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) { r->AddInt64(m, f, n); }
    static void UInt64Set(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) {
        // A number above the signed range travels as a negative one and comes back whole: -1
        // becomes 2^64 - 1.
        r->SetUInt64(m, f, static_cast<uint64_t>(n));
    }
    static void UInt64Add(const Reflection* r, Message* m, const FieldDescriptor* f, int64_t n) {
        r->AddUInt64(m, f, static_cast<uint64_t>(n));
    }

    static inline const std::string kEmpty;
    const int16_t version_;
};

}  // namespace

// The message is not cleared first: filling it twice overwrites single values but appends to
// lists, so [1, 2] would become [1, 2, 1, 2].
void FillMessage(const VRL::RecordType& type, const void* record, int16_t version, Message& message) {
    Filler(version).Record(type, record, message);
}

}  // namespace zqd
