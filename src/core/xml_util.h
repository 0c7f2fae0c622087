#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/enum.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/shared.h"
#include "base/text.h"
#include "base/xml.h"
#include "core/enum_names.h"
#include "core/xml_selector.h"

namespace zqd::VRL {

// Typed reading of attributes and texts: named enumerations, bool, numbers, DateTime, Version and
// std::string. A source is an XmlSelector, an XmlNode, an XmlReader or an XmlBinary::Node, or a
// pointer or handle to one, which may be empty.
class XMLUtil {
public:
    static constexpr const char* EXT_XML_ENCRYPT = ".xml.bytes";
    static constexpr const char* EXT_BINARY = ".xml.bin.bytes";
    static constexpr const char* EXT_BINARY_ENCRYPT = ".xml.bin.enc.bytes";

    class ISingleNodeClass {
    public:
        virtual ~ISingleNodeClass() = default;
        virtual void _Load(const XmlNode& node) = 0;
    };

    // An absent or empty value gives the default; an unreadable one gives the default and a warning.
    template <class T, class Source>
    static T ParseAttribute(const Source& source, std::string_view name, T defaultValue, bool is_header = false) {
        return SafeParse<T>(TextOf(source, name), std::move(defaultValue));
    }
    template <class Source>
    static std::string ParseAttribute(const Source& source, std::string_view name, const char* defaultValue,
                                      bool is_header = false) {
        return SafeParse(TextOf(source, name), defaultValue);
    }

    template <class T>
    static T SafeParse(std::string_view text, T defaultValue) {
        if (text.empty()) return defaultValue;
        // What tables mostly hold, read here as the general rules below would read it.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (const auto plain = TryParsePlainDigits<T>(text)) return *plain;
        } else if constexpr (std::is_floating_point_v<T>) {
            // Whole numbers below 2^24 are exact in every floating type.
            if (const auto plain = TryParsePlainDigits<int32_t>(text); plain && *plain < (1 << 24)) {
                return static_cast<T>(*plain);
            }
        } else if constexpr (std::same_as<T, std::string>) {
            return std::string(text);
        } else if constexpr (NamedEnum<T>) {
            if (const std::optional<int64_t> value = EnumNamesOf<T>().Find(text)) return static_cast<T>(*value);
        }
        return ParseOrWarn<T>(text, std::move(defaultValue));
    }
    static std::string SafeParse(std::string_view text, const char* defaultValue) {
        return std::string(text.empty() ? defaultValue : text);
    }

    // The conversion of SafeParse, which throws. Member names ignore letter case unless joined by "|".
    template <class T>
    static T ParseText(std::string_view text) {
        if constexpr (NamedEnum<T>) {
            if (Contains(text, "|")) return ParseEnumFlag<T>(text);
        }
        return ParsePiece<T>(text, LetterCase::Ignore);
    }

    // One value by the rule of its type, without the "|" form. Throws.
    template <class T>
    static T ParsePiece(std::string_view text, LetterCase letter_case) {
        if constexpr (NamedEnum<T>) {
            return static_cast<T>(ParseMember(EnumInfoOf<T>(), text, letter_case));
        } else if constexpr (std::is_arithmetic_v<T>) {
            return Parse<T>(text);
        } else if constexpr (std::same_as<T, std::string>) {
            return std::string(text);
        } else {
            return T::Parse(text);
        }
    }

    // Exact member names or numbers joined by "|". Throws for a bad piece.
    template <NamedEnum T>
    static T ParseEnumFlag(std::string_view value) {
        return static_cast<T>(ParseFlags(EnumInfoOf<T>(), value));
    }

    // No list for an absent or empty attribute. Throws for a bad piece; member names must be exact.
    template <class T, class Source>
    static SharedList<T> ParseAttributeToList(const Source& source, std::string_view name, std::string_view separator) {
        return _ParseAttributeToList<T>(TextOf(source, name), separator);
    }

    // A new object, loaded from the first node that the path selects; none when there is no such node.
    template <std::derived_from<ISingleNodeClass> T>
    static Shared<T> ParseSingleNode(const XmlNode& node, std::string_view name) {
        const XmlNode selected = node.SelectSingleNode(name);
        if (!selected) return nullptr;
        Shared<T> object = MakeShared<T>();
        object->_Load(selected);
        return object;
    }

    static std::string ParseInnerText(const XmlNode& node, std::string_view name);
    static bool ContainAttribute(const XmlNode& node, std::string_view name) { return node.HasAttribute(name); }
    static void AddAttribute(const XmlNode& node, std::string_view name, const FormatArg& value);

private:
    // What SafeParse does with a text that is not plain digits, apart from the rest, which is short enough to
    // be made inline.
    template <class T>
    [[gnu::noinline]] static T ParseOrWarn(std::string_view text, T defaultValue) {
        try {
            return ParseText<T>(text);
        } catch (const Error& failure) {
            WarnUnreadable(text, typeid(T), failure);
            return defaultValue;
        }
    }

    template <class Source>
    static std::string_view TextOf(const Source& source, std::string_view name) {
        if constexpr (std::same_as<Source, XmlReader>) {
            return source.GetAttribute(name).value_or("");
        } else if constexpr (requires { *source; }) {
            return source ? TextOf(*source, name) : "";
        } else {
            return source.FindAttribute(name).value_or("");
        }
    }

    template <class T>
    static SharedList<T> _ParseAttributeToList(std::string_view parse_value, std::string_view separator) {
        if (parse_value.empty()) return nullptr;
        SharedList<T> list = ShareList<T>();
        for (const std::string& piece : SplitAny(parse_value, separator)) {
            list->Add(ParsePiece<T>(piece, LetterCase::Exact));
        }
        return list;
    }

    static int64_t ParseMember(const EnumInfo& type, std::string_view text, LetterCase letter_case);
    static int64_t ParseFlags(const EnumInfo& type, std::string_view text);
    static void WarnUnreadable(std::string_view text, const std::type_info& type, const Error& failure);
};

}  // namespace zqd::VRL
