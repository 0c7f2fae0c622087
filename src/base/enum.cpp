#include "base/enum.h"

#include <algorithm>
#include <charconv>

namespace zqd {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// Cuts the first piece off `text`; none once the last piece was taken.
std::optional<std::string_view> NextPiece(std::optional<std::string_view>& text, char separator) {
    if (!text) return std::nullopt;
    const size_t end = text->find(separator);
    const std::string_view piece = Trimmed(text->substr(0, end));
    text = end == std::string_view::npos ? std::nullopt : std::optional(text->substr(end + 1));
    return piece;
}

bool SameName(std::string_view a, std::string_view b, LetterCase letter_case) {
    if (letter_case == LetterCase::Exact) return a == b;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::optional<uint64_t> ReadDigits(std::string_view digits, int base) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

EnumInfo::EnumInfo(std::string_view name, std::string_view declaration, int size, bool is_signed, bool is_flags)
    : name_(name), size_(size), is_signed_(is_signed), is_flags_(is_flags) {
    std::optional rest = declaration;
    uint64_t next = 0;
    while (const auto entry = NextPiece(rest, ',')) {
        if (entry->empty()) continue;
        const size_t equals = entry->find('=');
        if (equals != std::string_view::npos) next = Evaluate(entry->substr(equals + 1));
        members_.push_back({std::string(Trimmed(entry->substr(0, equals))), static_cast<int64_t>(next++)});
    }
}

int64_t EnumInfo::Evaluate(std::string_view expression) const {
    expression = Trimmed(expression);
    if (const size_t bar = expression.find('|'); bar != std::string_view::npos) {
        return Evaluate(expression.substr(0, bar)) | Evaluate(expression.substr(bar + 1));
    }
    if (const size_t shift = expression.find("<<"); shift != std::string_view::npos) {
        return Evaluate(expression.substr(0, shift)) << Evaluate(expression.substr(shift + 2));
    }
    if (expression.starts_with('-')) return -Evaluate(expression.substr(1));
    if (const Member* member = Find(expression, LetterCase::Exact)) return member->value;

    const std::string_view digits = expression.substr(0, expression.find_first_of("uUlL"));
    const auto value = digits.starts_with("0x") ? ReadDigits(digits.substr(2), 16) : ReadDigits(digits, 10);
    if (!value) throw Error("Enumeration " + name_ + " has the unreadable value " + std::string(expression));
    return static_cast<int64_t>(*value);
}

const EnumInfo::Member* EnumInfo::Find(int64_t value) const {
    const auto found = std::ranges::find(members_, value, &Member::value);
    return found == members_.end() ? nullptr : &*found;
}

const EnumInfo::Member* EnumInfo::Find(std::string_view name, LetterCase letter_case) const {
    const auto found =
        std::ranges::find_if(members_, [&](const Member& member) { return SameName(member.name, name, letter_case); });
    return found == members_.end() ? nullptr : &*found;
}

std::string EnumInfo::ToText(int64_t value) const {
    if (const Member* member = Find(value)) return member->name;
    if (const auto names = FlagNames(value)) return *names;
    return is_signed_ ? std::to_string(value) : std::to_string(static_cast<uint64_t>(value));
}

// Takes the largest members first, so that a name for several flags wins over its parts.
std::optional<std::string> EnumInfo::FlagNames(int64_t value) const {
    if (!is_flags_ || value == 0) return std::nullopt;
    std::vector<Member> largest_first = members_;
    std::ranges::stable_sort(largest_first, std::greater<uint64_t>(), &Member::value);
    std::string names;
    for (const Member& member : largest_first) {
        if (member.value == 0 || (value & member.value) != member.value) continue;
        names = names.empty() ? member.name : member.name + ", " + names;
        value &= ~member.value;
    }
    return value == 0 ? std::optional(names) : std::nullopt;
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text, LetterCase letter_case) const {
    // A member's name alone, as texts mostly are, is what the general reading below would find too.
    if (const Member* member = Find(text, LetterCase::Exact)) return member->value;
    if (const auto number = ParseNumber(Trimmed(text))) return number;
    std::optional rest = text;
    int64_t value = 0;
    while (const auto name = NextPiece(rest, ',')) {
        const Member* member = Find(*name, LetterCase::Exact);
        if (!member) member = Find(*name, letter_case);
        if (!member) return std::nullopt;
        value |= member->value;
    }
    return value;
}

std::optional<int64_t> EnumInfo::ParseNumber(std::string_view text) const {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const auto magnitude = ReadDigits(text, 10);
    if (!magnitude) return std::nullopt;

    const uint64_t largest = UINT64_MAX >> (64 - 8 * size_ + is_signed_);
    const uint64_t limit = !negative ? largest : is_signed_ ? largest + 1 : 0;
    if (*magnitude > limit) return std::nullopt;
    return static_cast<int64_t>(negative ? 0 - *magnitude : *magnitude);
}

}  // namespace zqd
