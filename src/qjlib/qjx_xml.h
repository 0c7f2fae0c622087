#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/format.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/text.h"
#include "base/vector.h"
#include "base/xml.h"
#include "qjlib/typed_text.h"
#include "qjlib/xml_record.h"

namespace zqd {

// XML files (UTF-8 with a byte-order mark, plain or enciphered), records as XML, and typed attributes. A file or folder
// that cannot be opened throws; other failures give false, none or the empty text. Main thread only, but for the typed
// readers.
class QJX_XML {
public:
    static constexpr char VectorSeparator = ',';

    // These make missing folders, and leave an existing file alone when they fail.
    static bool SaveXmlDocToFile(const std::string& filepath, const XmlDocument& doc);
    static bool SaveXmlDocToEncryptFile(const std::string& filepath, const XmlDocument& doc, std::string_view key);
    static bool SaveXmlToFile(const std::string& filepath, std::string_view xml);
    static bool SaveXmlToEncryptFile(const std::string& filepath, std::string_view xml, std::string_view key);

    // Only `GetErrorString` tells a failure from an empty file.
    static std::string LoadXmlFromFile(const std::string& filePath);
    static std::string LoadXmlFromEncryptFile(const std::string& filePath, std::string_view key);
    // `resourcePath` carries its own "/".
    static std::string LoadXmlFromResource(std::string_view resourcePath, std::string_view txtName);

    // None also for XML that has parts which the record does not describe. `source` names the origin in the error text.
    template <std::derived_from<XmlRecord> T>
    static Shared<T> DeserializeObjectFromString(std::string_view source, std::string_view text) {
        auto record = MakeShared<T>();
        return ReadRecord(source, text, *record) ? record : nullptr;
    }
    template <std::derived_from<XmlRecord> T>
    static Shared<T> DeserializeObjectFromFile(const std::string& filePath) {
        return DeserializeLoaded<T>(filePath, LoadXmlFromFile(filePath));
    }
    template <std::derived_from<XmlRecord> T>
    static Shared<T> DeserializeObjectFromEncryptFile(const std::string& filePath, std::string_view key) {
        return DeserializeLoaded<T>(filePath, LoadXmlFromEncryptFile(filePath, key));
    }
    template <std::derived_from<XmlRecord> T>
    static Shared<T> DeserializeObjectFromResource(std::string_view resourcePath, std::string_view txtName) {
        return DeserializeLoaded<T>(txtName, LoadXmlFromResource(resourcePath, txtName));
    }

    // These leave `obj` as it is, and make no folder.
    static bool SerializeObjectToFile(const std::string& path, XmlRecord& obj);
    static bool SerializeObjectToText(XmlRecord& obj, std::string& text);
    static bool SerializeEncryptObject(const std::string& path, XmlRecord& obj, std::string_view key);

    // Of the last loading or deserialising, and of the last serialising.
    static std::string GetErrorString() { return _errorString; }
    static std::string GetSerializedErrorString() { return _serializeErrorString; }

    // None for an empty text; none, a warning and a callback for a malformed one.
    static std::optional<XmlDocument> SafeLoad(std::string_view xml_str,
                                               const Delegate<void(const std::string&)>& error_callback = {});
    // The first node whose attribute has that text; a missing attribute counts as empty.
    static XmlNode FindNode(std::string_view find_name, std::string_view find_value, const List<XmlNode>& node_list);

    // Writes line breaks and tabs as backslash pairs, for a text that is stored inside an element, and back.
    static std::string ConvertXmlTextPreDefined(const FormatArg& value, bool also_predefined, bool process_trim);
    static std::string ReverseConvertXmlPreDefined(std::string_view value);

    // The default for an empty text; the default and a warning for an unreadable one.
    template <class T>
    static T SafeParse(std::string_view text, T defaultValue) {
        return typed_text::ReadOr(text, std::move(defaultValue), "QJX_XML:Warning Only:");
    }
    // Names joined by "|", in any letter case. A piece that cannot be read is skipped with a warning.
    template <NamedEnum T>
    static T ParseEnumFlag(std::string_view value) {
        return typed_text::ReadFlags<T>(value);
    }

    // `source` is an element, a reader or a selector. A selector's binary row is never read.
    template <class T, class Source>
    static T ParseAttribute(const Source& source, std::string_view name, T defaultValue) {
        return SafeParse(AttributeText(source, name), std::move(defaultValue));
    }
    template <class Source>
    static std::string ParseAttribute(const Source& source, std::string_view name, const char* defaultValue) {
        return ParseAttribute(source, name, std::string(defaultValue));
    }
    // None for an absent or empty attribute. A piece that cannot be read throws.
    template <class T>
    static SharedList<T> ParseAttributeToList(const XmlNode& node, std::string_view name, std::string_view separator) {
        const std::string_view text = AttributeText(node, name);
        if (text.empty()) return nullptr;
        auto list = ShareList<T>();
        for (const std::string& piece : SplitAny(text, separator))
            list->Add(VRL::XMLUtil::ParsePiece<T>(piece, LetterCase::Exact));
        return list;
    }

    // "x,y" and "x,y,z". An absent attribute gives the zero vector, not the default.
    static Vector2 Vector2Parse(std::string_view vector2string, Vector2 defaultValue);
    static Vector3 Vector3Parse(std::string_view vector3string, Vector3 defaultValue);
    template <class Source>
    static Vector2 Vector2Parse(const Source& source, std::string_view name, Vector2 defaultValue) {
        return IsReadable(source) ? Vector2Parse(ParseAttribute(source, name, "0,0"), defaultValue) : defaultValue;
    }
    template <class Source>
    static Vector3 Vector3Parse(const Source& source, std::string_view name, Vector3 defaultValue) {
        return IsReadable(source) ? Vector3Parse(ParseAttribute(source, name, "0,0,0"), defaultValue) : defaultValue;
    }

    static bool HasAttribute(const XmlNode& node, std::string_view name) { return node.HasAttribute(name); }
    // Writes the value's text without any parentheses.
    static void AddAttribute(const XmlNode& node, std::string_view name, const FormatArg& value);
    static void AddAttribute(const XmlNode& node, std::string_view name, Vector2 value);
    static void AddAttribute(const XmlNode& node, std::string_view name, Vector3 value);

private:
    static bool ReadRecord(std::string_view source, std::string_view text, XmlRecord& record);
    template <class T>
    static Shared<T> DeserializeLoaded(std::string_view source, std::string_view text) {
        return text.empty() ? nullptr : DeserializeObjectFromString<T>(source, text);
    }
    static std::string LoadText(const std::string& path, std::optional<std::string_view> key);

    static std::string_view AttributeText(const XmlNode& node, std::string_view name);
    static std::string_view AttributeText(const XmlReader& reader, std::string_view name);
    static std::string_view AttributeText(const VRL::XmlSelector& selector, std::string_view name);
    static bool IsReadable(const XmlNode&) { return true; }
    static bool IsReadable(const XmlReader&) { return true; }
    static bool IsReadable(const VRL::XmlSelector& selector);

    static inline std::string _errorString;
    static inline std::string _serializeErrorString;
};

}  // namespace zqd
