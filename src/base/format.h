#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/culture.h"
#include "base/enum.h"
#include "base/error.h"

// Composite formatting: Format("{1} has {0:N0} gold", gold, name).
//
// A placeholder is {index[,width][:format]}; a negative width aligns left, and "{{" and "}}" are
// braces. Numbers take N, F, D, X, P, E, G or R with a precision, or a pattern such as "#,##0.0#";
// halves round away from zero. Without a format a float drops decimals past its seventh digit (a double
// past its fifteenth; "R" keeps all), a bool prints "True" or "False" and an enumeration its name.
// Dates take the patterns of DateTime::ToString.
namespace zqd {

// A malformed format or a missing argument.
class FormatError : public Error {
public:
    using Error::Error;
};

// One argument of any printable type: text, numbers, enumerations, failures, whatever has a
// `ToString`, and optionals and handles of those. It points at texts and objects without owning them.
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(const char* text) : text_(text ? text : "") {}

    template <class T>
    FormatArg(const T& value) {
        if constexpr (std::same_as<T, bool> || std::same_as<T, std::vector<bool>::reference>) {
            text_ = value ? "True" : "False";
        } else if constexpr (std::same_as<T, char> || std::same_as<T, char16_t> || std::same_as<T, char32_t>) {
            kind_ = std::same_as<T, char> ? Kind::Byte : Kind::Character;
            bits_ = static_cast<uint64_t>(value);
        } else if constexpr (std::integral<T>) {
            kind_ = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned;
            size_ = sizeof(T);
            bits_ = static_cast<uint64_t>(value);
        } else if constexpr (std::floating_point<T>) {
            kind_ = Kind::Float;
            size_ = sizeof(T);
            float_ = value;
        } else if constexpr (std::is_enum_v<T>) {
            *this = FormatArg(ToNumber(value));
            if constexpr (NamedEnum<T>) names_ = &EnumInfoOf<T>();
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            text_ = value;
        } else if constexpr (std::derived_from<T, std::exception>) {
            text_ = value.what();
        } else if constexpr (requires { value.ToFormatArg(); }) {
            *this = value.ToFormatArg();
        } else if constexpr (requires { value.ToString(); }) {
            kind_ = Kind::Object;
            object_ = &value;
            print_ = &PrintObject<T>;
        } else {
            static_assert(
                requires { *value; }, "This type has no text form");
            if (value) *this = FormatArg(*value);
        }
    }

    std::string ToString(std::string_view format, const Culture& culture) const;

private:
    enum class Kind : uint8_t { Text, Byte, Character, Signed, Unsigned, Float, Object };

    template <class T>
    static std::string PrintObject(const void* object, std::string_view format) {
        if constexpr (requires(const T& value) { value.ToString(format); }) {
            if (!format.empty()) return static_cast<const T*>(object)->ToString(format);
        }
        return static_cast<const T*>(object)->ToString();
    }
    std::string IntegerText(std::string_view format, const Culture& culture) const;

    Kind kind_ = Kind::Text;
    uint8_t size_ = 0;
    std::string_view text_;
    uint64_t bits_ = 0;
    double float_ = 0;
    const EnumInfo* names_ = nullptr;
    const void* object_ = nullptr;
    std::string (*print_)(const void*, std::string_view) = nullptr;
};

using FormatArgs = std::span<const FormatArg>;

// For arguments that were collected at run time. Throws FormatError.
std::string FormatList(std::string_view format, FormatArgs args, const Culture& culture = {});
// Logs a failure as a warning and gives none; for formats that come from text tables.
std::optional<std::string> TryFormatList(std::string_view format, FormatArgs args, const Culture& culture = {});

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::initializer_list<FormatArg>{FormatArg(args)...});
}

template <class... Args>
std::optional<std::string> TryFormat(std::string_view format, const Args&... args) {
    return TryFormatList(format, std::initializer_list<FormatArg>{FormatArg(args)...});
}

// One value alone: ToText(1234, "N0").
std::string ToText(const FormatArg& value, std::string_view format = {}, const Culture& culture = {});

}  // namespace zqd
