/*
 * Lists the attributes of the selector's current row, or points its one set of cells at that row.
 * Plain and binary tables hand out their own lists, while an element's attributes are copied into
 * a list that the selector keeps.
 */
#include "core/xml_selector.h"

namespace zqd::VRL {

std::span<const XmlAttribute> XmlSelector::Attributes() const {
    if (!m_XmlNode && !m_XmlReader) {
        if (m_PlainTable) return m_PlainTable->Attributes();
        return m_XmlBinaryCurrNode ? m_XmlBinaryCurrNode->Attributes() : std::span<const XmlAttribute>();
    }
    if (!m_XmlNode && m_XmlReader->NodeType() != XmlNodeType::Element) return {};

    const XmlNode& element = m_XmlNode ? m_XmlNode : m_XmlReader->Node();
    // The list is refilled only for a different node, so repeated calls on one row list it once.
    if (element != mListedElement) {
        mListedElement = element;
        element.ListAttributes(mListedAttributes);
    }
    return std::span(mListedAttributes.data(), mListedAttributes.size());
}

RowCells& XmlSelector::ElementCells() const {
    if (m_XmlNode) {
        mCells.Show(m_XmlNode);
    } else if (m_XmlReader) {
        if (m_XmlReader->NodeType() == XmlNodeType::Element) {
            mCells.Show(m_XmlReader->Node());
        } else {
            // Between elements the cells are emptied, or they would still show the row before.
            mCells.ShowNone();
        }
    } else if (m_PlainTable) {
        mCells.Show(*m_PlainTable);
    } else if (m_XmlBinaryCurrNode) {
        mCells.Show(*m_XmlBinaryCurrNode);
    } else {
        mCells.ShowNone();
    }
    return mCells;
}

}  // namespace zqd::VRL
