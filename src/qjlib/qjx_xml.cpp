#include "qjlib/qjx_xml.h"

#include "base/parse.h"
#include "core/debug.h"
#include "core/xml_selector.h"

namespace zqd {
namespace {

// The ampersand comes first, so that escaping does not touch what it wrote itself.
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}};
constexpr std::string_view kEscapedLineBreak = "\\n";
constexpr std::string_view kEscapedTab = "\\t";

// None for another number of pieces, and, after a warning, for a piece that is no number.
std::optional<List<float>> ReadComponents(std::string_view text, int count) {
    const List<std::string> pieces = Split(text, QJX_XML::VectorSeparator);
    if (pieces.Count() != count) return std::nullopt;
    try {
        List<float> components;
        for (const std::string& piece : pieces) components.Add(Parse<float>(piece));
        return components;
    } catch (const Error& failure) {
        Debug::LogWarning(failure.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<XmlDocument> QJX_XML::SafeLoad(std::string_view xml_str,
                                             const Delegate<void(const std::string&)>& error_callback) {
    if (xml_str.empty()) return std::nullopt;
    try {
        return XmlDocument::Parse(xml_str);
    } catch (const Error& failure) {
        Debug::LogWarning(failure.what());
        error_callback(failure.what());
        return std::nullopt;
    }
}

XmlNode QJX_XML::FindNode(std::string_view find_name, std::string_view find_value, const List<XmlNode>& node_list) {
    return node_list.Find([&](const XmlNode& node) { return AttributeText(node, find_name) == find_value; });
}

std::string QJX_XML::ConvertXmlTextPreDefined(const FormatArg& value, bool also_predefined, bool process_trim) {
    std::string text = ToText(value);
    for (const char* line_break : {"\r\n", "\n", "\r"}) text = Replace(text, line_break, kEscapedLineBreak);
    text = Replace(text, "\t", kEscapedTab);
    if (also_predefined) {
        for (const auto& [character, entity] : kEntities) text = Replace(text, character, entity);
    }
    if (process_trim) text = Trim(text);
    while (text.ends_with(kEscapedLineBreak)) text.resize(text.size() - kEscapedLineBreak.size());
    return text;
}

std::string QJX_XML::ReverseConvertXmlPreDefined(std::string_view value) {
    std::string text(value);
    for (auto entity = std::rbegin(kEntities); entity != std::rend(kEntities); ++entity)
        text = Replace(text, entity->second, entity->first);
    return Replace(Replace(text, kEscapedLineBreak, "\n"), kEscapedTab, "\t");
}

Vector2 QJX_XML::Vector2Parse(std::string_view vector2string, Vector2 defaultValue) {
    const auto read = ReadComponents(vector2string, 2);
    return read ? Vector2((*read)[0], (*read)[1]) : defaultValue;
}

Vector3 QJX_XML::Vector3Parse(std::string_view vector3string, Vector3 defaultValue) {
    const auto read = ReadComponents(vector3string, 3);
    return read ? Vector3((*read)[0], (*read)[1], (*read)[2]) : defaultValue;
}

void QJX_XML::AddAttribute(const XmlNode& node, std::string_view name, const FormatArg& value) {
    std::string text = ToText(value);
    std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
    node.SetAttribute(name, text);
}

void QJX_XML::AddAttribute(const XmlNode& node, std::string_view name, Vector2 value) {
    node.SetAttribute(name, Format("{0}, {1}", value.x, value.y));
}

void QJX_XML::AddAttribute(const XmlNode& node, std::string_view name, Vector3 value) {
    node.SetAttribute(name, Format("{0}, {1}, {2}", value.x, value.y, value.z));
}

std::string_view QJX_XML::AttributeText(const XmlNode& node, std::string_view name) {
    return node.FindAttribute(name).value_or("");
}

std::string_view QJX_XML::AttributeText(const XmlReader& reader, std::string_view name) {
    return reader.GetAttribute(name).value_or("");
}

std::string_view QJX_XML::AttributeText(const VRL::XmlSelector& selector, std::string_view name) {
    if (selector.m_XmlNode) return AttributeText(selector.m_XmlNode, name);
    return selector.m_XmlReader ? AttributeText(*selector.m_XmlReader, name) : "";
}

bool QJX_XML::IsReadable(const VRL::XmlSelector& selector) {
    return selector.m_XmlNode || selector.m_XmlReader;
}

}  // namespace zqd
