#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/shared.h"
#include "base/xml.h"
#include "core/xml_binary.h"

namespace zqd::VRL {

// The cursor through which a table reads its header and rows, whatever the form of its file. Every
// read takes the first source that is set: the element, the reader, the binary node.
class XmlSelector {
public:
    // Empty unless the source is an element.
    XmlNode SelectSingleNode(std::string_view node_name) const { return m_XmlNode.SelectSingleNode(node_name); }

    // Valid until the selector or its reader moves on.
    std::span<const XmlAttribute> Attributes() const;
    int AttributeCount() const { return static_cast<int>(Attributes().size()); }
    std::optional<std::string_view> FindAttribute(std::string_view attr_name) const;
    bool HasAttribute(std::string_view attr_name) const { return FindAttribute(attr_name).has_value(); }

    XmlNode m_XmlNode;
    Shared<XmlReader> m_XmlReader;
    Shared<XmlBinary> m_XmlBinary;
    // The header or a row of `m_XmlBinary`.
    const XmlBinary::Node* m_XmlBinaryCurrNode = nullptr;

private:
    // A row is asked for dozens of columns, so its attributes are listed once.
    mutable XmlNode mListedElement;
    mutable List<XmlAttribute> mListedAttributes;
    // Rows are mostly read in the order of their columns, so a search starts after the last one found, unless two
    // attributes share a name: then the first is found, from the start.
    mutable size_t mNextAttribute = 0;
    mutable bool mRepeatedNames = false;
    mutable const XmlBinary::Node* mCursorRow = nullptr;
};

}  // namespace zqd::VRL
