#include "net/codec/packet_write_formatter.h"

#include <algorithm>
#include <cstring>

#include "base/date_time.h"
#include "base/error.h"
#include "base/text.h"
#include "base/version.h"
#include "net/codec/record_type.h"
#include "net/codec/wire_plan.h"
#include "net/codec/wire_values.h"

namespace zqd::VRL {
namespace {

class Writer {
public:
    explicit Writer(const PacketFormatterConfig& config) : config_(config) {}

    Bytes WriteFrame(const Packet& packet) {
        const WirePlan& plan = WritePlanOf(packet.GetType(), config_.protocol_version);
        // Sized as the last frame of its kind, which spares copying the frame as it grows.
        Grow(plan.frame_size_hint.load(std::memory_order_relaxed));
        Put(int16_t{0});
        Put(packet.GetPacketId());
        WriteRecord(plan, &packet);

        const auto size = static_cast<size_t>(at_ - bytes_.data());
        plan.frame_size_hint.store(size, std::memory_order_relaxed);
        const auto length = static_cast<int16_t>(size);
        std::memcpy(bytes_.data(), &length, sizeof length);
        bytes_.resize(size);
        // A frame much smaller than the last of its kind does not keep the room.
        if (bytes_.capacity() > 2 * size + 256) bytes_.shrink_to_fit();
        return std::move(bytes_);
    }

private:
    void Grow(size_t size) {
        const auto used = static_cast<size_t>(at_ - bytes_.data());
        bytes_.resize(std::max({size_t{128}, 2 * bytes_.size(), used + size}));
        at_ = bytes_.data() + used;
        end_ = bytes_.data() + bytes_.size();
    }

    [[gnu::always_inline]] void Append(const void* data, size_t size) {
        if (size > static_cast<size_t>(end_ - at_)) Grow(size);
        CopyBytes(at_, data, size);
        at_ += size;
    }

    template <class T>
    void Put(const T& value) {
        Append(&value, sizeof value);
    }

    // The declared type decides, whatever class the object has: the wire is never polymorphic.
    void WriteRecord(const WirePlan& plan, const void* record) {
        uint8_t* end = end_;
        at_ = WriteSteps(plan, record, at_, end);
    }

    // Writes a record's steps from `at`, and answers where they end. Runs of bytes, the most of the steps, are copied
    // here without a call, to a copy of the writing place that the compiler keeps at hand: the bytes that a run
    // writes could be the place, for all that it knows.
    [[gnu::always_inline]] uint8_t* WriteSteps(const WirePlan& plan, const void* record, uint8_t* at, uint8_t*& end) {
        for (const WireStep& step : plan.steps) {
            const std::byte* value = static_cast<const std::byte*>(record) + step.offset;
            if (step.op == WireStep::Op::Bytes) {
                if (step.size > static_cast<size_t>(end - at)) {
                    at_ = at;
                    Grow(step.size);
                    at = at_;
                    end = end_;
                }
                CopyBytes(at, value, step.size);
                at += step.size;
            } else if (step.op == WireStep::Op::Holder && step.nullable && !step.type->contents(value) && at != end) {
                // An absent value is its marker alone.
                *at++ = 1;
            } else {
                at_ = at;
                WriteStep(step, value);
                at = at_;
                end = end_;
            }
        }
        return at;
    }

    void WriteStep(const WireStep& step, const void* value) {
        switch (step.op) {
            case WireStep::Op::Bytes: return Append(value, step.size);
            case WireStep::Op::Boolean: return Append(value, 1);
            case WireStep::Op::Char: return WriteChar(ValueAt<char16_t>(value));
            case WireStep::Op::String: return WriteString(ValueAt<std::string>(value));
            case WireStep::Op::Datetime: return WriteDatetime(ValueAt<DateTime>(value));
            case WireStep::Op::Version: return WriteString(ValueAt<Version>(value).ToString());
            case WireStep::Op::Ip: return WriteIp(ValueAt<IPAddress>(value));
            case WireStep::Op::Stream: return WriteStream(ValueAt<Bytes>(value));
            case WireStep::Op::Record: return WriteRecord(*step.record, value);
            case WireStep::Op::Holder: return WriteHolder(step, step.type->contents(value));
            case WireStep::Op::List: return WriteList(step, value);
            case WireStep::Op::Dictionary: return WriteDictionary(step, value);
        }
    }

    void WriteHolder(const WireStep& step, const void* held) {
        if (step.nullable) Put(held == nullptr);
        if (held && step.element->op == WireStep::Op::Record) return WriteRecord(*step.record, held);
        if (held) return WriteStep(*step.element, held);
        if (step.is_field) {
            if (step.nullable) return;
            if (!step.record) throw Error("An absent value cannot be written");
            return WriteRecord(*step.record, step.record->default_record.Get());
        }
        // Elements have no presence marker, so only what has an empty form may be absent.
        const ValueKind kind = step.type->element->kind;
        if (kind == ValueKind::String) return WriteString("");
        if (kind == ValueKind::List || kind == ValueKind::Dictionary) return WriteCount(0);
        throw Error("An absent element cannot be written");
    }

    void WriteList(const WireStep& step, const void* list) {
        const int count = step.type->count(list);
        WriteCount(count);
        const auto* item = static_cast<const std::byte*>(step.type->contents(list));
        const WireStep& element = *step.element;
        const size_t size = step.type->element->size;
        // Numbers lie in the list as on the wire.
        if (element.op == WireStep::Op::Bytes && element.size == size) return Append(item, size * count);
        // Most lists hold records, written here one after the other.
        if (element.op == WireStep::Op::Holder && element.element->op == WireStep::Op::Record) {
            uint8_t* at = at_;
            uint8_t* end = end_;
            for (int left = count; left > 0; --left, item += size) {
                if (const void* held = element.type->contents(item)) {
                    at = WriteSteps(*element.record, held, at, end);
                } else {
                    at_ = at;
                    WriteHolder(element, nullptr);
                    at = at_;
                    end = end_;
                }
            }
            at_ = at;
            return;
        }
        for (int left = count; left > 0; --left, item += size) WriteStep(element, item);
    }

    void WriteDictionary(const WireStep& step, const void* dictionary) {
        WriteCount(step.type->count(dictionary));
        step.type->for_each_entry(dictionary, [&](const void* key, const void* item) {
            WriteStep(*step.key, key);
            WriteStep(*step.element, item);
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
    uint8_t* at_ = nullptr;
    uint8_t* end_ = nullptr;
};

}  // namespace

Bytes PacketWriteFormatter::Serialize(const Packet& packet, const PacketFormatterConfig& config) {
    return Writer(config).WriteFrame(packet);
}

}  // namespace zqd::VRL
