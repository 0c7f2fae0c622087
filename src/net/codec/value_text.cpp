#include "net/codec/value_text.h"

#include <charconv>

#include "base/date_time.h"
#include "base/text.h"
#include "base/version.h"
#include "net/codec/wire_values.h"

namespace zqd::VRL {
namespace {

template <class Number>
std::string ShortestText(Number number) {
    char digits[32];
    return {digits, std::to_chars(digits, std::end(digits), number).ptr};
}

}  // namespace

std::string ValueText(const ValueType& type, const void* value) {
    if (type.enumeration) return type.enumeration().ToText(type.LoadInteger(value));
    switch (type.kind) {
        case ValueKind::Boolean: return ValueAt<bool>(value) ? "True" : "False";
        case ValueKind::UInt64: return std::to_string(ValueAt<uint64_t>(value));
        case ValueKind::Single: return ShortestText(ValueAt<float>(value));
        case ValueKind::Double: return ShortestText(ValueAt<double>(value));
        case ValueKind::Char: return ToUtf8(std::u16string_view(&ValueAt<char16_t>(value), 1));
        case ValueKind::Decimal: return ValueAt<Decimal>(value).ToString();
        case ValueKind::String: return ValueAt<std::string>(value);
        case ValueKind::Datetime: return ValueAt<DateTime>(value).ToString();
        case ValueKind::Version: return ValueAt<Version>(value).ToString();
        case ValueKind::Ip: return ValueAt<IPAddress>(value).ToString();
        case ValueKind::Stream: return "stream_" + std::to_string(ValueAt<Bytes>(value).size());
        default: return type.IsInteger() ? std::to_string(type.LoadInteger(value)) : std::string();
    }
}

}  // namespace zqd::VRL
