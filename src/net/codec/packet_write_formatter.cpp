#include "net/codec/packet_write_formatter.h"

#include <cstring>

#include "base/date_time.h"
#include "base/error.h"
#include "base/text.h"
#include "base/version.h"
#include "net/codec/record_type.h"
#include "net/codec/wire_values.h"

namespace zqd::VRL {
namespace {

class Writer {
public:
    explicit Writer(const PacketFormatterConfig& config) : config_(config), bytes_(128) {}

    Bytes WriteFrame(const Packet& packet) {
        Put(int16_t{0});
        Put(packet.GetPacketId());
        WriteRecord(packet.GetType(), &packet);

        const auto length = static_cast<int16_t>(size_);
        std::memcpy(bytes_.data(), &length, sizeof length);
        bytes_.resize(size_);
        return std::move(bytes_);
    }

private:
    void Append(const void* data, size_t size) {
        if (size > bytes_.size() - size_) bytes_.resize(2 * (size_ + size));
        if (size > 0) std::memcpy(bytes_.data() + size_, data, size);
        size_ += size;
    }

    template <class T>
    void Put(const T& value) {
        Append(&value, sizeof value);
    }

    // The declared type decides, whatever class the object has: the wire is never polymorphic.
    void WriteRecord(const RecordType& type, const void* record) {
        type.ForEachField([&](const ValueInfo& field) {
            const PacketValueAttribute& attribute = field.value_attr;
            if (!attribute.IsSerializable() || !attribute.IsVersion(config_.protocol_version)) return;
            if (field.valueType->kind == ValueKind::Holder) return WriteHolderField(field, field.In(record));
            WriteValue(*field.valueType, field.In(record));
        });
    }

    void WriteHolderField(const ValueInfo& field, const void* holder) {
        const ValueType& held_type = *field.valueType->element;
        const void* held = field.valueType->contents(holder);
        if (field.value_attr.IsNullable()) Put(held == nullptr);

        if (held) {
            WriteValue(held_type, held);
        } else if (!field.value_attr.IsNullable()) {
            WriteRecord(*held_type.record, held_type.record->Create().Get());
        }
    }

    void WriteValue(const ValueType& type, const void* value) {
        switch (type.kind) {
            case ValueKind::Boolean:
            case ValueKind::SByte:
            case ValueKind::Byte: return Append(value, 1);
            case ValueKind::Int16:
            case ValueKind::UInt16: return Append(value, 2);
            case ValueKind::Int32:
            case ValueKind::UInt32:
            case ValueKind::Single: return Append(value, 4);
            case ValueKind::Int64:
            case ValueKind::UInt64:
            case ValueKind::Double: return Append(value, 8);
            case ValueKind::Decimal: return Put(ValueAt<Decimal>(value));
            case ValueKind::Char: return WriteChar(ValueAt<char16_t>(value));
            case ValueKind::String: return WriteString(ValueAt<std::string>(value));
            case ValueKind::Datetime: return WriteDatetime(ValueAt<DateTime>(value));
            case ValueKind::Version: return WriteString(ValueAt<Version>(value).ToString());
            case ValueKind::Ip: return WriteIp(ValueAt<IPAddress>(value));
            case ValueKind::Stream: return WriteStream(ValueAt<Bytes>(value));
            case ValueKind::Record: return WriteRecord(*type.record, value);
            case ValueKind::Holder: return WriteElement(*type.element, type.contents(value));
            case ValueKind::List:
                WriteCount(type.count(value));
                return type.ForEachElement(value, [&](const void* item) { WriteValue(*type.element, item); });
            case ValueKind::Dictionary: return WriteDictionary(type, value);
        }
    }

    // Elements have no presence marker, so only what has an empty form may be absent.
    void WriteElement(const ValueType& type, const void* held) {
        if (held) return WriteValue(type, held);
        if (type.kind == ValueKind::String) return WriteString("");
        if (type.kind == ValueKind::List || type.kind == ValueKind::Dictionary) return WriteCount(0);
        throw Error("An absent element cannot be written");
    }

    void WriteDictionary(const ValueType& type, const void* dictionary) {
        WriteCount(type.count(dictionary));
        type.for_each_entry(dictionary, [&](const void* key, const void* item) {
            WriteValue(*type.key, key);
            WriteValue(*type.element, item);
        });
    }

    void WriteCount(int count) {
        if (count > INT16_MAX) throw Error("Too many elements : " + std::to_string(count));
        Put(static_cast<int16_t>(count));
    }

    void WriteString(std::string_view text) {
        size_t length = text.size();
        for (; length >= 0x80; length >>= 7) Put(static_cast<uint8_t>(length | 0x80));
        Put(static_cast<uint8_t>(length));
        Append(text.data(), text.size());
    }

    void WriteChar(char16_t character) {
        const std::string text = ToUtf8(std::u16string_view(&character, 1));
        Append(text.data(), text.size());
    }

    void WriteDatetime(DateTime time) {
        if (config_.UseConvertDatetime) {
            return Put(time == DateTime::MinValue() ? 0.0 : (DateTime::Now() - time).TotalMilliseconds());
        }
        const DateTimeKind kind = config_.IgnoreTimeZone ? DateTimeKind::Unspecified : time.Kind();
        const int64_t ticks = (kind == DateTimeKind::Local ? time.ToUniversalTime() : time).Ticks();
        Put(static_cast<uint64_t>(ticks) | uint64_t{ToNumber(kind)} << 62);
    }

    void WriteIp(const IPAddress& address) {
        if (address.bytes.size() != 4) throw Error("Only an IPv4 address can be written : " + address.ToString());
        Append(address.bytes.data(), 4);
    }

    void WriteStream(const Bytes& stream) {
        Put(static_cast<uint32_t>(stream.size()));
        Append(stream.data(), stream.size());
    }

    const PacketFormatterConfig config_;
    Bytes bytes_;
    size_t size_ = 0;
};

}  // namespace

Bytes PacketWriteFormatter::Serialize(const Packet& packet, const PacketFormatterConfig& config) {
    return Writer(config).WriteFrame(packet);
}

}  // namespace zqd::VRL
