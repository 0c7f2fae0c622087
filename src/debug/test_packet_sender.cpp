/*
 * Turns typed texts into a packet and sends it. Without a maker, the constructor walks the
 * packet's record type into a tree of named fields, whose texts are filled in afterwards. Sending
 * creates a fresh packet and walks that tree again, finding each field by name and converting its
 * text by the field's value type. The first failure ends the walk and comes back as text, and
 * nothing goes to the network. Both walks count the records they visit in one shared counter,
 * which bounds them.
 */
#include "debug/test_packet_sender.h"

#include <charconv>
#include <cstdlib>

#include "base/date_time.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "base/version.h"
#include "client/network.h"

namespace zqd {

using VRL::ValueKind;

namespace {

// The whole text must be the number: "12a" stops at the "a" and gives none, as do an empty text
// and a number too large for the type.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    if (failure != std::errc() || stop != end) return std::nullopt;
    return number;
}

// The ordinary conversion of a text to a single value. Throws when it does not convert.
void ConvertText(const VRL::ValueType& type, std::string_view written, void* value) {
    const std::string text = Trim(written);
    const auto fail = [&]() -> void { throw Error("\"" + text + "\" does not convert"); };
    // Enumerations come before the integer branch, so that their members can be typed by name, in
    // upper or lower case.
    if (type.enumeration) {
        const std::optional<int64_t> member = type.enumeration().Parse(text, LetterCase::Ignore);
        if (!member) throw Error("\"" + text + "\" is no " + type.enumeration().Name());
        return type.StoreInteger(value, *member);
    }
    if (type.IsInteger()) {
        // Parsed apart because the upper half of the range does not fit a signed number:
        // 18446744073709551615 is handed on as -1, which has the same bits.
        if (type.kind == ValueKind::UInt64) {
            const auto number = ParseNumber<uint64_t>(text);
            if (!number) fail();
            return type.StoreInteger(value, static_cast<int64_t>(*number));
        }
        const auto number = ParseNumber<int64_t>(text);
        // Reads the parsed number back as the field's own type to check its range: for an unsigned
        // 8-bit type, 300 would come back as 44 and is refused.
        if (!number || type.LoadInteger(&*number) != *number) fail();
        return type.StoreInteger(value, *number);
    }
    switch (type.kind) {
        case ValueKind::Boolean: {
            const std::string lower = ToLower(text);
            if (lower != "true" && lower != "false") fail();
            VRL::ValueAt<bool>(value) = lower == "true";
            return;
        }
        case ValueKind::Single:
        case ValueKind::Double: {
            char* stop = nullptr;
            const double number = std::strtod(text.c_str(), &stop);
            // An empty text needs its own test, since strtod then stops at the start, which is
            // also the end.
            if (text.empty() || stop != text.c_str() + text.size()) fail();
            if (type.kind == ValueKind::Single) {
                VRL::ValueAt<float>(value) = static_cast<float>(number);
            } else {
                VRL::ValueAt<double>(value) = number;
            }
            return;
        }
        case ValueKind::Char: {
            // Exactly one UTF-16 unit is accepted, so a character that needs a surrogate pair
            // fails.
            const std::u16string wide = ToUtf16(text);
            if (wide.size() != 1) fail();
            VRL::ValueAt<char16_t>(value) = wide[0];
            return;
        }
        // Takes the text as written, so leading and trailing spaces survive here although the
        // other kinds are trimmed.
        case ValueKind::String: VRL::ValueAt<std::string>(value) = std::string(written); return;
        case ValueKind::Datetime: VRL::ValueAt<DateTime>(value) = DateTime::Parse(text); return;
        case ValueKind::Version: VRL::ValueAt<Version>(value) = Version::Parse(text); return;
        case ValueKind::Holder: return ConvertText(*type.element, written, type.refill(value, 1));
        default: fail();
    }
}

}  // namespace

PacketSenderBase::PacketSenderBase(const VRL::RecordType& type, VRL::ServerType server, delegateMakePacket maker)
    : m_PacketType(type), m_Server(server), m_MakePacketHandler(std::move(maker)) {}

PacketSender::PacketSender(const VRL::RecordType& type, VRL::ServerType server, delegateMakePacket packet_maker)
    : PacketSenderBase(type, server, std::move(packet_maker)) {
    // With a maker the field list stays empty, because MakePacket then never reads it.
    if (!m_MakePacketHandler) FindFieldInfo(type, m_FieldList);
}

bool PacketSender::IsClass(const VRL::ValueType& type) {
    switch (type.kind) {
        case ValueKind::Record:
        case ValueKind::List:
        case ValueKind::Dictionary:
        case ValueKind::Stream: return true;
        case ValueKind::Holder: return IsClass(*type.element);
        default: return false;
    }
}

// Records are walked field by field; a list, a dictionary or bytes has no fields of its own and goes out empty.
void PacketSender::FindFieldInfo(const VRL::RecordType& ptype, List<PacketField>& target) {
    // Counts records visited over the whole walk, not depth. This ends the walk of a record type
    // that contains itself; a record past the limit keeps an empty field list.
    if (++_infinityLoop > kMostWalks) {
        LogWarning(kInfinityLoop);
        return;
    }
    ptype.ForEachField([&](const VRL::ValueInfo& info) {
        if (!info.value_attr.IsSerializable()) return;
        PacketField field;
        field.m_FieldName = info.name;
        field.m_FieldType = info.valueType;
        if (IsClass(*info.valueType)) {
            field.m_SubFieldList.emplace();
            const VRL::ValueType& held =
                info.valueType->kind == ValueKind::Holder ? *info.valueType->element : *info.valueType;
            if (held.kind == ValueKind::Record) FindFieldInfo(*held.record, *field.m_SubFieldList);
        }
        // Added only once its subfields are complete, so the recursion fills a local field and not
        // an element that a growing list could move.
        target.Add(std::move(field));
    });
}

std::string PacketSender::SetValues(const VRL::RecordType& type, void* record, List<PacketField>& fields) {
    if (++_infinityLoop > kMostWalks) return kInfinityLoop;
    for (PacketField& field : fields) {
        const bool is_class = IsClass(*field.m_FieldType);
        // An empty text is refused for every single value, strings included, so each such field
        // must be filled in before sending.
        if (!is_class && field.m_StringFieldValue.empty()) return "Invalid Field Value : " + field.m_FieldName;
        const VRL::ValueInfo* info = nullptr;
        type.ForEachField([&](const VRL::ValueInfo& each) {
            // The walk goes on after a match, and this test keeps the first one.
            if (!info && each.name == field.m_FieldName) info = &each;
        });
        if (!info) return "Invalid Field : " + field.m_FieldName;
        void* value = info->In(record);
        if (!is_class) {
            if (std::string failure = StoreText(field, value); !failure.empty()) return failure;
            continue;
        }
        if (!field.m_SubFieldList) return "Invalid SubField List" + field.m_FieldName;
        const VRL::ValueType& kind = *info->valueType;
        const VRL::ValueType& held = kind.kind == ValueKind::Holder ? *kind.element : kind;
        if (held.kind != ValueKind::Record) {
            // A new, empty one.
            if (kind.refill) kind.refill(value, 0);
            continue;
        }
        // A held record has to be created before it can be filled; one stored directly is filled
        // in place.
        void* made = kind.kind == ValueKind::Holder ? kind.refill(value, 1) : value;
        if (std::string failure = SetValues(*held.record, made, *field.m_SubFieldList); !failure.empty())
            return failure;
    }
    return {};
}

// Turns a conversion error into a message that starts with the field: "12a" in an integer field
// Level gives Level: "12a" does not convert.
std::string PacketSender::StoreText(const PacketField& field, void* value) {
    try {
        ConvertText(*field.m_FieldType, field.m_StringFieldValue, value);
        return {};
    } catch (const std::exception& failure) {
        return field.m_FieldName + ": " + failure.what();
    }
}

Shared<VRL::Packet> PacketSender::MakePacket(std::string& failure) {
    if (m_MakePacketHandler) return m_MakePacketHandler();
    Shared<VRL::Packet> packet = m_PacketType.CreatePacket();
    // The constructor's walk and earlier sends have already raised the counter; without the reset,
    // repeated sends would reach the limit.
    _infinityLoop = 0;
    failure = SetValues(m_PacketType, packet.Get(), m_FieldList);
    return failure.empty() ? packet : nullptr;
}

std::string PacketSender::Send() {
    std::string failure;
    const Shared<VRL::Packet> packet = MakePacket(failure);
    // Checked before the null test, because a failed fill also gives no packet and its message
    // says more. The null test is left for a maker that gives none.
    if (!failure.empty()) return failure;
    if (!packet) return "Packet is NULL";
    Network::Instance().SendPacketObject(m_Server, packet);
    return {};
}

}  // namespace zqd
