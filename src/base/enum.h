#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/list.h"

// Declares an enumeration together with its names:
//
//     ZQD_ENUM(eShape, uint8_t, Round, Square = 4, Box = Square);
//     ZQD_FLAGS(eSide, int32_t, None = 0, Left = 1, Right = 1 << 1, Both = Left | Right);
//
// A value is a number, an earlier member, or those joined by "<<" and "|". Of two names for one
// value the first is printed. Inside a class use the NESTED forms.
#define ZQD_ENUM(Name, Width, ...) ZQD_ENUM_WITH(inline, false, Name, Width, __VA_ARGS__)
#define ZQD_FLAGS(Name, Width, ...) ZQD_ENUM_WITH(inline, true, Name, Width, __VA_ARGS__)
#define ZQD_NESTED_ENUM(Name, Width, ...) ZQD_ENUM_WITH(friend, false, Name, Width, __VA_ARGS__)
#define ZQD_NESTED_FLAGS(Name, Width, ...) ZQD_ENUM_WITH(friend, true, Name, Width, __VA_ARGS__)

#define ZQD_ENUM_WITH(linkage, is_flags, Name, Width, ...)                              \
    enum class Name : Width;                                                            \
    [[maybe_unused]] linkage constexpr ::zqd::EnumSource<is_flags> DescribeEnum(Name) { \
        return {#Name, #__VA_ARGS__};                                                   \
    }                                                                                   \
    enum class Name : Width { __VA_ARGS__ }

namespace zqd {

enum class LetterCase { Exact, Ignore };

// The names and values of one enumeration. Values of every width are carried as 64 bits.
class EnumInfo {
public:
    struct Member {
        std::string name;
        int64_t value;
    };

    EnumInfo(std::string_view name, std::string_view declaration, int size, bool is_signed, bool is_flags);

    const std::string& Name() const { return name_; }
    const std::vector<Member>& Members() const { return members_; }
    // In bytes.
    int Size() const { return size_; }

    const Member* Find(int64_t value) const;
    const Member* Find(std::string_view name, LetterCase letter_case) const;

    // The member's name, for a flag set the names joined by ", ", and otherwise the number.
    std::string ToText(int64_t value) const;
    // Reads a name, names separated by commas, or any number that fits the width.
    std::optional<int64_t> Parse(std::string_view text, LetterCase letter_case) const;

private:
    int64_t Evaluate(std::string_view expression) const;
    std::optional<int64_t> ParseNumber(std::string_view text) const;
    std::optional<std::string> FlagNames(int64_t value) const;

    std::string name_;
    std::vector<Member> members_;
    int size_;
    bool is_signed_;
    bool is_flags_;
};

// What the macros leave for EnumInfo to read on first use.
template <bool kFlags>
struct EnumSource {
    static constexpr bool kIsFlags = kFlags;
    const char* name;
    const char* declaration;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };
template <class E>
concept FlagEnum = NamedEnum<E> && decltype(DescribeEnum(E()))::kIsFlags;

template <NamedEnum E>
const EnumInfo& EnumInfoOf() {
    // Never destroyed, so that destructors may still print names at exit.
    static const EnumInfo& info = *new EnumInfo(DescribeEnum(E()).name, DescribeEnum(E()).declaration, sizeof(E),
                                                std::is_signed_v<std::underlying_type_t<E>>, FlagEnum<E>);
    return info;
}

template <class E>
    requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> ToNumber(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <NamedEnum E>
std::string EnumName(E value) {
    return EnumInfoOf<E>().ToText(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, LetterCase letter_case = LetterCase::Exact) {
    const std::optional<int64_t> value = EnumInfoOf<E>().Parse(text, letter_case);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsDefined(E value) {
    return EnumInfoOf<E>().Find(static_cast<int64_t>(value)) != nullptr;
}

// Each value once, in the order declared.
template <NamedEnum E>
List<E> EnumValues() {
    List<E> values;
    for (const EnumInfo::Member& member : EnumInfoOf<E>().Members()) {
        if (EnumInfoOf<E>().Find(member.value) == &member) values.Add(static_cast<E>(member.value));
    }
    return values;
}

template <FlagEnum E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(ToNumber(a) | ToNumber(b));
}
template <FlagEnum E>
constexpr E operator&(E a, E b) {
    return static_cast<E>(ToNumber(a) & ToNumber(b));
}
template <FlagEnum E>
constexpr E operator^(E a, E b) {
    return static_cast<E>(ToNumber(a) ^ ToNumber(b));
}
template <FlagEnum E>
constexpr E operator~(E a) {
    return static_cast<E>(~ToNumber(a));
}
template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}
template <FlagEnum E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

// Whether `set` has all bits of `flags`.
template <NamedEnum E>
constexpr bool HasFlag(E set, E flags) {
    return (ToNumber(set) & ToNumber(flags)) == ToNumber(flags);
}
template <NamedEnum E>
constexpr bool HasAnyFlag(E set, E flags) {
    return (ToNumber(set) & ToNumber(flags)) != 0;
}

}  // namespace zqd
