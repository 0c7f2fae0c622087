#include "core/xml_selector.h"

#include <span>

namespace zqd::VRL {

namespace {

bool SameName(std::string_view name, std::string_view other) {
    // Columns of one family differ only at their end, so the last letter is compared first.
    return name.size() == other.size() && (name.empty() || name.back() == other.back()) && name == other;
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

std::span<const XmlAttribute> XmlSelector::Attributes() const {
    if (!m_XmlNode && !m_XmlReader) {
        if (!m_XmlBinaryCurrNode) return {};
        // A binary row holds no name twice.
        if (m_XmlBinaryCurrNode != mCursorRow) {
            mCursorRow = m_XmlBinaryCurrNode;
            mNextAttribute = 0;
            mRepeatedNames = false;
        }
        return m_XmlBinaryCurrNode->Attributes();
    }
    if (!m_XmlNode && m_XmlReader->NodeType() != XmlNodeType::Element) return {};

    const XmlNode& element = m_XmlNode ? m_XmlNode : m_XmlReader->Node();
    if (element != mListedElement) {
        mListedElement = element;
        element.ListAttributes(mListedAttributes);
        mNextAttribute = 0;
        mRepeatedNames = HasRepeatedNames(std::span(mListedAttributes.data(), mListedAttributes.size()));
    }
    return std::span(mListedAttributes.data(), mListedAttributes.size());
}

std::optional<std::string_view> XmlSelector::FindAttribute(std::string_view attr_name) const {
    const std::span<const XmlAttribute> attributes = Attributes();
    const size_t count = attributes.size();
    size_t at = mRepeatedNames || mNextAttribute >= count ? 0 : mNextAttribute;
    for (size_t step = 0; step < count; ++step) {
        const auto& [name, value] = attributes[at];
        if (SameName(name, attr_name)) {
            mNextAttribute = at + 1;
            return value;
        }
        if (++at == count) at = 0;
    }
    return std::nullopt;
}

}  // namespace zqd::VRL
