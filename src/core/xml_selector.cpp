#include "core/xml_selector.h"

#include <algorithm>
#include <span>

namespace zqd::VRL {

const List<XmlAttribute>& XmlSelector::Attributes() const {
    static const List<XmlAttribute> kNoAttributes;
    if (!m_XmlNode && !m_XmlReader) return m_XmlBinaryCurrNode ? m_XmlBinaryCurrNode->Attributes() : kNoAttributes;
    if (!m_XmlNode && m_XmlReader->NodeType() != XmlNodeType::Element) return kNoAttributes;

    const XmlNode& element = m_XmlNode ? m_XmlNode : m_XmlReader->Node();
    if (element != mListedElement) {
        mListedElement = element;
        element.ListAttributes(mListedAttributes);
    }
    return mListedAttributes;
}

std::optional<std::string_view> XmlSelector::FindAttribute(std::string_view attr_name) const {
    const List<XmlAttribute>& attributes = Attributes();
    for (const auto& [name, value] : std::span(attributes.data(), attributes.size())) {
        // Columns of one family differ only at their end.
        if (name.size() == attr_name.size() && std::equal(name.rbegin(), name.rend(), attr_name.rbegin())) return value;
    }
    return std::nullopt;
}

}  // namespace zqd::VRL
