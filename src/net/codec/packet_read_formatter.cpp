#include "net/codec/packet_read_formatter.h"

#include <algorithm>
#include <cmath>

#include "base/date_time.h"
#include "base/text.h"
#include "base/version.h"
#include "net/codec/record_type.h"
#include "net/codec/wire_values.h"

namespace zqd::VRL {
namespace {

// A record without fields takes no bytes, so the size of a body does not bound their number. This does.
constexpr size_t kSpareElements = 4096;

class Reader {
public:
    Reader(WireReader& body, const PacketFormatterConfig& config)
        : body_(body), config_(config), elements_left_(body.Remaining() + kSpareElements) {}

    void ReadRecord(const RecordType& type, void* record) {
        type.ForEachField([&](const ValueInfo& field) {
            const PacketValueAttribute& attribute = field.value_attr;
            if (!attribute.IsSerializable() || !attribute.IsVersion(config_.protocol_version)) return;
            if (attribute.IsNullable() && ReadBoolean()) {
                field.valueType->refill(field.In(record), 0);
            } else {
                ReadValue(*field.valueType, field.In(record));
            }
        });
    }

private:
    void ReadValue(const ValueType& type, void* value) {
        switch (type.kind) {
            case ValueKind::SByte:
            case ValueKind::Byte: return Copy(value, 1);
            case ValueKind::Int16:
            case ValueKind::UInt16: return Copy(value, 2);
            case ValueKind::Int32:
            case ValueKind::UInt32:
            case ValueKind::Single: return Copy(value, 4);
            case ValueKind::Int64:
            case ValueKind::UInt64:
            case ValueKind::Double: return Copy(value, 8);
            case ValueKind::Decimal: return Copy(value, sizeof(Decimal));
            case ValueKind::Boolean: ValueAt<bool>(value) = ReadBoolean(); return;
            case ValueKind::Char: ValueAt<char16_t>(value) = ReadChar(); return;
            case ValueKind::String: ValueAt<std::string>(value) = ReadString(); return;
            case ValueKind::Datetime:
                ValueAt<DateTime>(value) = config_.UseConvertDatetime ? ReadAge() : ReadTicks();
                return;
            case ValueKind::Version: ValueAt<Version>(value) = ReadVersion(); return;
            case ValueKind::Ip: ValueAt<IPAddress>(value).bytes = ReadBytes(4); return;
            case ValueKind::Stream: ValueAt<Bytes>(value) = ReadBytes(body_.Read<uint32_t>()); return;
            case ValueKind::Record: return ReadRecord(*type.record, value);
            case ValueKind::Holder: return ReadValue(*type.element, type.refill(value, 1));
            case ValueKind::List:
                return type.FillElements(value, ReadCount(), [&](void* item) { ReadValue(*type.element, item); });
            case ValueKind::Dictionary: return ReadDictionary(type, value);
        }
    }

    void Copy(void* value, size_t size) { std::memcpy(value, body_.Take(size).data(), size); }

    bool ReadBoolean() { return body_.Read<uint8_t>() != 0; }

    int ReadCount() {
        const auto count = static_cast<size_t>(std::max<int>(0, body_.Read<int16_t>()));
        if (count > elements_left_) throw EndOfStreamError();
        elements_left_ -= count;
        return static_cast<int>(count);
    }

    void ReadDictionary(const ValueType& type, void* dictionary) {
        for (int left = ReadCount(); left > 0; --left) {
            ReadValue(*type.element, type.add_entry(dictionary, [&](void* key) { ReadValue(*type.key, key); }));
        }
    }

    Bytes ReadBytes(size_t size) {
        const ByteSpan bytes = body_.Take(size);
        return {bytes.begin(), bytes.end()};
    }

    size_t ReadLength() {
        uint64_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const auto group = body_.Read<uint8_t>();
            length |= uint64_t{group & 0x7Fu} << shift;
            if (group < 0x80) return length;
        }
        throw Error("The length of a text has too many bytes");
    }

    std::string ReadString() {
        const std::string_view text = AsText(body_.Take(ReadLength()));
        return IsValidUtf8(text) ? std::string(text) : ToValidUtf8(text);
    }

    char16_t ReadChar() {
        const auto lead = body_.Read<uint8_t>();
        if (lead >= 0xF0) throw Error("A character does not fit 16 bits");
        std::string text(1, static_cast<char>(lead));
        text += AsText(body_.Take(lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0));
        return ToUtf16(text).front();
    }

    Version ReadVersion() {
        const Version version = Version::Parse(ReadString());
        return {version.Major(), version.Minor(), std::max(version.Build(), 0), std::max(version.Revision(), 0)};
    }

    DateTime ReadAge() {
        const auto milliseconds = body_.Read<double>();
        if (milliseconds == 0) return DateTime::MinValue();
        const DateTime now = DateTime::Now();
        const double age = std::round(milliseconds * TimeSpan::kTicksPerMillisecond);
        const double ticks = static_cast<double>(now.Ticks()) - age;
        if (!(ticks >= 0 && ticks <= static_cast<double>(DateTime::kMaxTicks)))
            throw Error("A date-time is out of range");
        return now.AddTicks(-static_cast<int64_t>(age));
    }

    DateTime ReadTicks() {
        const auto bits = body_.Read<uint64_t>();
        const auto ticks = static_cast<int64_t>(bits << 2 >> 2);
        if (ticks > DateTime::kMaxTicks) throw Error("A date-time is out of range");
        switch (bits >> 62) {
            case 0: return DateTime(ticks);
            case 1: return DateTime(ticks, DateTimeKind::Utc);
            default: return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
        }
    }

    WireReader& body_;
    const PacketFormatterConfig config_;
    size_t elements_left_;
};

}  // namespace

Shared<Packet> PacketReadFormatter::Serialize(const RecordType& type, WireReader& body,
                                              const PacketFormatterConfig& config) {
    Shared<Packet> packet = type.CreatePacket();
    Reader(body, config).ReadRecord(type, packet.Get());
    return packet;
}

}  // namespace zqd::VRL
