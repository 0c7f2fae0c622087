#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/list.h"
#include "base/xml.h"

namespace zqd {

class XmlFields;

// A record that `QJX_XML` can turn into an XML element and back.
class XmlRecord {
public:
    virtual ~XmlRecord() = default;

    // The element's name when the record is the root of a document.
    virtual std::string_view XmlName() const = 0;
    // Names every field to `fields`, which reads or writes it.
    virtual void Describe(XmlFields& fields) = 0;
};

// Carries the fields of one record from its element or into it. A missing attribute leaves its field alone, and an
// unreadable one throws.
class XmlFields {
public:
    // Returns the report on the last part of the XML that the record does not describe, or the empty text.
    static std::string Read(const XmlNode& element, XmlRecord& record);
    static void Write(const XmlNode& element, XmlRecord& record);

    void Attribute(std::string_view name, std::string& field);
    void Attribute(std::string_view name, std::optional<std::string>& field);
    void Attribute(std::string_view name, int& field);
    void Attribute(std::string_view name, bool& field);
    void Attribute(std::string_view name, DateTime& field);

    // One child element of that name for each item, with no element around them.
    template <std::derived_from<XmlRecord> T>
    void Elements(std::string_view name, List<T>& items) {
        if (!reading_) {
            for (T& item : items) Write(element_.AppendChild(name), item);
            return;
        }
        known_elements_.Add(name);
        items.Clear();
        for (const XmlNode& child : element_.Children(name)) NoteReport(child, Read(child, items.Add({})));
    }

private:
    XmlFields(XmlNode element, bool reading) : element_(std::move(element)), reading_(reading) {}

    // Writes `current` and gives none, or gives the attribute's text.
    std::optional<std::string_view> Exchange(std::string_view name, const std::optional<std::string>& current);
    void NoteReport(const XmlNode& child, std::string report);
    std::string LastReport() const;

    XmlNode element_;
    bool reading_;
    List<std::string_view> known_attributes_;
    List<std::string_view> known_elements_;
    List<std::pair<XmlNode, std::string>> child_reports_;
};

}  // namespace zqd
