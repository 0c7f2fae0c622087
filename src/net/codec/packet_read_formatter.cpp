#include "net/codec/packet_read_formatter.h"

#include <algorithm>
#include <cmath>

#include "base/date_time.h"
#include "base/text.h"
#include "base/version.h"
#include "net/codec/record_type.h"
#include "net/codec/wire_plan.h"
#include "net/codec/wire_values.h"

namespace zqd::VRL {
namespace {

// A record without fields takes no bytes, so the size of a body does not bound their number. This does.
constexpr size_t kSpareElements = 4096;

class Reader {
public:
    Reader(WireReader& body, const PacketFormatterConfig& config)
        : body_(body), config_(config), elements_left_(body.Remaining() + kSpareElements) {}

    // Runs of bytes, the most of the steps, are copied here without a call.
    void ReadRecord(const WirePlan& plan, void* record) {
        for (const WireStep& step : plan.steps) {
            std::byte* value = static_cast<std::byte*>(record) + step.offset;
            if (step.op == WireStep::Op::Bytes) {
                Copy(value, step.size);
            } else {
                ReadStep(step, value);
            }
        }
    }

private:
    void ReadStep(const WireStep& step, void* value) {
        switch (step.op) {
            case WireStep::Op::Bytes: return Copy(value, step.size);
            case WireStep::Op::Boolean: ValueAt<bool>(value) = ReadBoolean(); return;
            case WireStep::Op::Char: ValueAt<char16_t>(value) = ReadChar(); return;
            case WireStep::Op::String: ReadString(ValueAt<std::string>(value)); return;
            case WireStep::Op::Datetime:
                ValueAt<DateTime>(value) = config_.UseConvertDatetime ? ReadAge() : ReadTicks();
                return;
            case WireStep::Op::Version: ValueAt<Version>(value) = ReadVersion(); return;
            case WireStep::Op::Ip: ValueAt<IPAddress>(value).bytes = ReadBytes(4); return;
            case WireStep::Op::Stream: ValueAt<Bytes>(value) = ReadBytes(body_.Read<uint32_t>()); return;
            case WireStep::Op::Record: return ReadRecord(*step.record, value);
            case WireStep::Op::Holder:
                if (step.nullable && ReadBoolean()) {
                    step.type->refill(value, 0);
                    return;
                }
                if (step.element->op == WireStep::Op::Record)
                    return ReadRecord(*step.record, step.type->refill(value, 1));
                return ReadStep(*step.element, step.type->refill(value, 1));
            case WireStep::Op::List: return ReadList(step, value);
            case WireStep::Op::Dictionary: return ReadDictionary(step, value);
        }
    }

    void ReadList(const WireStep& step, void* list) {
        const int count = ReadCount();
        if (count == 0) {
            step.type->refill(list, 0);
            return;
        }
        const WireStep& element = *step.element;
        // Every element of a list is present, so its records can be made at once.
        if (element.op == WireStep::Op::Holder && element.element->op == WireStep::Op::Record &&
            step.type->refill_records) {
            auto* record = static_cast<std::byte*>(step.type->refill_records(list, count));
            const size_t size = element.type->element->size;
            for (int left = count; left > 0; --left, record += size) ReadRecord(*element.record, record);
            return;
        }
        auto* item = static_cast<std::byte*>(step.type->refill(list, count));
        const size_t size = step.type->element->size;
        // Numbers lie in the list as on the wire.
        if (element.op == WireStep::Op::Bytes && element.size == size) return Copy(item, size * count);
        for (int left = count; left > 0; --left, item += size) ReadStep(element, item);
    }

    [[gnu::always_inline]] void Copy(void* value, size_t size) { CopyBytes(value, body_.Take(size).data(), size); }

    bool ReadBoolean() { return body_.Read<uint8_t>() != 0; }

    int ReadCount() {
        const auto count = static_cast<size_t>(std::max<int>(0, body_.Read<int16_t>()));
        if (count > elements_left_) throw EndOfStreamError();
        elements_left_ -= count;
        return static_cast<int>(count);
    }

    void ReadDictionary(const WireStep& step, void* dictionary) {
        for (int left = ReadCount(); left > 0; --left) {
            ReadStep(*step.element, step.type->add_entry(dictionary, [&](void* key) { ReadStep(*step.key, key); }));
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
        std::string text;
        ReadString(text);
        return text;
    }

    void ReadString(std::string& target) {
        const std::string_view text = AsText(body_.Take(ReadLength()));
        if (IsValidUtf8(text)) {
            target.assign(text);
        } else {
            target = ToValidUtf8(text);
        }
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
    Reader(body, config).ReadRecord(ReadPlanOf(type, config.protocol_version), packet.Get());
    return packet;
}

}  // namespace zqd::VRL
