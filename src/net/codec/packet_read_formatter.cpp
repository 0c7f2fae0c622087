#include "net/codec/packet_read_formatter.h"

#include <algorithm>
#include <cmath>

#include "base/date_time.h"
#include "base/text.h"
#include "base/version.h"
#include "net/codec/read_memory.h"
#include "net/codec/record_type.h"
#include "net/codec/wire_plan.h"
#include "net/codec/wire_values.h"

namespace zqd::VRL {
namespace {

// A record without fields takes no bytes, so the size of a body does not bound their number. This does.
constexpr size_t kSpareElements = 4096;

// The memory of a reading for each byte of its body, in sixteenths: a kind not read before takes four bytes, and the
// next of a kind what the last took. No description comes near the bound, which keeps a reading of few bytes and many
// empty records from asking too much of the next.
constexpr size_t kFirstPerByte = 64;
constexpr size_t kMostPerByte = 1024;

class Reader {
public:
    // Reads from a copy of the body, which is closer at hand, and leaves the rest in the body when done.
    Reader(WireReader& body, const PacketFormatterConfig& config, ReadMemory& memory)
        : body_(body),
          caller_body_(body),
          config_(config),
          memory_(memory),
          elements_left_(body.Remaining() + kSpareElements) {}
    ~Reader() { caller_body_ = body_; }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void ReadRecord(const WirePlan& plan, void* record) { body_ = ReadSteps(plan, record, body_); }

private:
    // Reads a record's steps from `body`, and answers what is left. Runs of bytes, the most of the steps, are copied
    // here without a call, from a copy of the reading place that the compiler keeps at hand: the bytes that a run
    // writes could be the place, for all that it knows.
    [[gnu::always_inline]] WireReader ReadSteps(const WirePlan& plan, void* record, WireReader body) {
        for (const WireStep& step : plan.steps) {
            std::byte* value = static_cast<std::byte*>(record) + step.offset;
            if (step.op == WireStep::Op::Bytes) {
                CopyBytes(value, body.Take(step.size).data(), step.size);
            } else {
                body_ = body;
                ReadStep(step, value);
                body = body_;
            }
        }
        return body;
    }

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
                    return ReadRecord(*step.record, step.type->refill_in(value, memory_));
                return ReadStep(*step.element, Refill(*step.type, value));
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
        // Every element of a list is present, so its records can be made as they come.
        if (element.op == WireStep::Op::Holder && element.element->op == WireStep::Op::Record &&
            step.type->add_record) {
            step.type->start_records(list, count);
            WireReader body = body_;
            for (int left = count; left > 0; --left)
                body = ReadSteps(*element.record, step.type->add_record(list, memory_), body);
            body_ = body;
            return;
        }
        auto* item = static_cast<std::byte*>(step.type->refill(list, count));
        const size_t size = step.type->element->size;
        // Numbers lie in the list as on the wire.
        if (element.op == WireStep::Op::Bytes && element.size == size) return Copy(item, size * count);
        for (int left = count; left > 0; --left, item += size) ReadStep(element, item);
    }

    // A holder's new value: a `Shared` one in the reading's memory.
    void* Refill(const ValueType& holder, void* value) {
        return holder.refill_in ? holder.refill_in(value, memory_) : holder.refill(value, 1);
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

    WireReader body_;
    WireReader& caller_body_;
    const PacketFormatterConfig config_;
    ReadMemory& memory_;
    size_t elements_left_;
};

}  // namespace

Shared<Packet> PacketReadFormatter::Serialize(const RecordType& type, WireReader& body,
                                              const PacketFormatterConfig& config) {
    PacketAttribute::GetAttrRaw(type);
    const WirePlan& plan = ReadPlanOf(type, config.protocol_version);
    const size_t body_size = body.Remaining();
    const size_t per_byte = plan.memory_per_byte_hint.load(std::memory_order_relaxed);
    // The reader's hold goes once it is done, or has failed, and the memory with it if nothing it made is kept.
    struct Hold {
        ~Hold() {
            const size_t used = memory.Done();
            const size_t per_byte = std::min(used * 16 / std::max<size_t>(body_size, 1) + 1, kMostPerByte);
            plan.memory_per_byte_hint.store(per_byte, std::memory_order_relaxed);
        }
        ReadMemory& memory;
        const WirePlan& plan;
        size_t body_size;
    } hold{ReadMemory::Start((per_byte ? per_byte : kFirstPerByte) * body_size / 16 + 256), plan, body_size};

    std::shared_ptr<void> made = type.CreateIn(hold.memory);
    auto* const record = static_cast<Record*>(made.get());
    Shared<Packet> packet = Cast<Packet>(Shared<Record>(std::shared_ptr<Record>(std::move(made), record)));
    Reader(body, config, hold.memory).ReadRecord(plan, packet.Get());
    return packet;
}

}  // namespace zqd::VRL
