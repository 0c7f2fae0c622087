/*
 * Runs a record's own field description in one of two directions, so the same calls either fill
 * the record from an element or write it out. While reading, the names asked for are remembered,
 * and afterwards the element is walked once against them to find what the record did not claim. A
 * later finding replaces an earlier one, and nested records hand theirs up through notes kept for
 * each child element.
 */
#include "qjlib/xml_record.h"

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"

namespace zqd {
namespace {

std::string serializer_UnknownNode(const XmlNode& node) {
    return Format("Unknown Node : ({0}) {1} / {2}", node.Line(), node.IsText() ? "#text" : node.Name(),
                  node.InnerText());
}

std::string serializer_UnknownElement(const XmlNode& element) {
    return Format("Unknown Element : ({0}) {1}", element.Line(), element.Name());
}

std::string serializer_UnknownAttribute(const XmlNode& element, const XmlAttribute& attribute) {
    return Format("Unknown Attribute : ({0}) {1} / {2}", element.Line(), attribute.name, attribute.value);
}

bool DeclaresNamespace(std::string_view attribute) {
    return attribute == "xmlns" || attribute.starts_with("xmlns:");
}

}  // namespace

std::string XmlFields::Read(const XmlNode& element, XmlRecord& record) {
    XmlFields fields(element, true);
    record.Describe(fields);
    return fields.LastReport();
}

void XmlFields::Write(const XmlNode& element, XmlRecord& record) {
    XmlFields fields(element, false);
    record.Describe(fields);
}

void XmlFields::Attribute(std::string_view name, std::string& field) {
    if (const auto text = Exchange(name, field)) field = *text;
}

void XmlFields::Attribute(std::string_view name, std::optional<std::string>& field) {
    if (const auto text = Exchange(name, field)) field = *text;
}

void XmlFields::Attribute(std::string_view name, int& field) {
    if (const auto text = Exchange(name, std::to_string(field))) field = Parse<int>(*text);
}

void XmlFields::Attribute(std::string_view name, bool& field) {
    const auto text = Exchange(name, field ? "true" : "false");
    // Both spellings of XML booleans are read: "1" gives true and "0" gives false without reaching
    // `Parse`, which handles the words.
    if (text) field = *text == "1" || (*text != "0" && Parse<bool>(*text));
}

void XmlFields::Attribute(std::string_view name, DateTime& field) {
    if (const auto text = Exchange(name, field.ToString("o"))) field = DateTime::Parse(*text);
}

// Gives none both after writing and for a missing attribute, so the single test in each
// `Attribute` overload covers both cases.
std::optional<std::string_view> XmlFields::Exchange(std::string_view name, const std::optional<std::string>& current) {
    if (reading_) {
        // The list keeps only a view, so the name's text must live until `LastReport` has run.
        known_attributes_.Add(name);
        return element_.FindAttribute(name);
    }
    if (!current) return std::nullopt;
    // The bytes are compared as unsigned, because the bytes of non-ASCII UTF-8 text could
    // otherwise be negative and pass for control characters.
    if (std::ranges::any_of(*current, [](unsigned char c) { return c < ' ' && c != '\t' && c != '\n' && c != '\r'; })) {
        throw Error(Format("The field {0} holds a character that XML cannot carry", name));
    }
    element_.SetAttribute(name, *current);
    return std::nullopt;
}

void XmlFields::NoteReport(const XmlNode& child, std::string report) {
    if (!report.empty()) child_reports_.Add({child, std::move(report)});
}

std::string XmlFields::LastReport() const {
    std::string report;
    for (const XmlAttribute& attribute : element_.Attributes()) {
        if (known_attributes_.Contains(attribute.name) || DeclaresNamespace(attribute.name)) continue;
        report = serializer_UnknownAttribute(element_, attribute);
    }
    // Children come after the attributes, so a finding among them wins over an unknown attribute.
    for (XmlNode child = element_.FirstChild(); child; child = child.NextSibling()) {
        if (!child.IsElement()) {
            report = serializer_UnknownNode(child);
        } else if (!known_elements_.Contains(child.Name())) {
            report = serializer_UnknownElement(child);
        } else if (const auto inner = child_reports_.Find([&](const auto& noted) { return noted.first == child; });
                   inner.first) {
            report = inner.second;
        }
    }
    return report;
}

}  // namespace zqd
