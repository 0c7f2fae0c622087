#include "core/xml_selector.h"

#include <algorithm>
#include <span>

namespace zqd::VRL {

namespace {

bool SameName(std::string_view name, std::string_view other) {
    // Columns of one family differ only at their end.
    return name.size() == other.size() && std::equal(name.rbegin(), name.rend(), other.rbegin());
}

// Only names of one length are compared.
bool HasRepeatedNames(std::span<const XmlAttribute> attributes) {
    uint64_t lengths = 0;
    for (size_t i = 0; i < attributes.size(); ++i) {
        const std::string_view name = attributes[i].name;
        const uint64_t bit = uint64_t{1} << (name.size() % 64);
        if (lengths & bit) {
            for (size_t j = 0; j < i; ++j) {
                if (SameName(attributes[j].name, name)) return true;
            }
        }
        lengths |= bit;
    }
    return false;
}

}  // namespace

const List<XmlAttribute>& XmlSelector::Attributes() const {
    static const List<XmlAttribute> kNoAttributes;
    if (!m_XmlNode && !m_XmlReader) {
        if (!m_XmlBinaryCurrNode) return kNoAttributes;
        // A binary row holds no name twice.
        if (m_XmlBinaryCurrNode != mCursorRow) {
            mCursorRow = m_XmlBinaryCurrNode;
            mNextAttribute = 0;
            mRepeatedNames = false;
        }
        return m_XmlBinaryCurrNode->Attributes();
    }
    if (!m_XmlNode && m_XmlReader->NodeType() != XmlNodeType::Element) return kNoAttributes;

    const XmlNode& element = m_XmlNode ? m_XmlNode : m_XmlReader->Node();
    if (element != mListedElement) {
        mListedElement = element;
        element.ListAttributes(mListedAttributes);
        mNextAttribute = 0;
        mRepeatedNames = HasRepeatedNames(std::span(mListedAttributes.data(), mListedAttributes.size()));
    }
    return mListedAttributes;
}

std::optional<std::string_view> XmlSelector::FindAttribute(std::string_view attr_name) const {
    const List<XmlAttribute>& attributes = Attributes();
    const size_t count = attributes.size();
    size_t at = mRepeatedNames || mNextAttribute >= count ? 0 : mNextAttribute;
    for (size_t step = 0; step < count; ++step) {
        const auto& [name, value] = attributes.data()[at];
        if (SameName(name, attr_name)) {
            mNextAttribute = at + 1;
            return value;
        }
        if (++at == count) at = 0;
    }
    return std::nullopt;
}

}  // namespace zqd::VRL
