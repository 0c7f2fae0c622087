#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/shared.h"
#include "base/xml.h"
#include "core/plain_xml_table.h"
#include "core/row_cells.h"
#include "core/xml_binary.h"

namespace zqd::VRL {

// The cursor through which a table reads its header and rows, whatever the form of its file. Every
// read takes the first source that is set: the element, the reader, the plain text, the binary node.
class XmlSelector {
public:
    // Empty unless the source is an element.
    XmlNode SelectSingleNode(std::string_view node_name) const { return m_XmlNode.SelectSingleNode(node_name); }

    // Valid until the selector or its reader moves on.
    std::span<const XmlAttribute> Attributes() const;
    int AttributeCount() const { return Cells().AttributeCount(); }
    // The first attribute of that name.
    std::optional<std::string_view> FindAttribute(std::string_view attr_name) const { return Cells().Find(attr_name); }
    std::optional<std::string_view> FindAttribute(const TableColumn& column) const { return Cells().Find(column); }
    bool HasAttribute(std::string_view attr_name) const { return FindAttribute(attr_name).has_value(); }
    // The columns of the family that the row has (`RowCells::Numbered`).
    size_t NumberedCells(const ColumnFamily& family, std::span<RowCells::NumberedCell> cells) const {
        return Cells().Numbered(family, cells);
    }
    std::optional<std::string_view> FindNumbered(const ColumnFamily& family, int number) const {
        return Cells().FindNumbered(family, number);
    }

    // The current row's cells, for a row class that reads many columns: the row is found once instead of at each
    // read. Valid until the selector or its source moves on.
    RowCells& Cells() const {
        if (!m_XmlNode && !m_XmlReader) {
            if (m_PlainTable) {
                mCells.Show(*m_PlainTable);
                return mCells;
            }
            if (m_XmlBinaryCurrNode) {
                mCells.Show(*m_XmlBinaryCurrNode);
                return mCells;
            }
        }
        return ElementCells();
    }

    // Moves a binary table read one row at a time to its next row, which is taken into the selector's cells as it
    // is read; false after the last.
    bool NextBinaryRow() {
        m_XmlBinaryCurrNode = m_XmlBinary->NextRow(&mCells);
        return m_XmlBinaryCurrNode != nullptr;
    }

    XmlNode m_XmlNode;
    Shared<XmlReader> m_XmlReader;
    // A text of the plain shape, on its header or a row.
    Shared<PlainXmlTable> m_PlainTable;
    Shared<XmlBinary> m_XmlBinary;
    // The header or a row of `m_XmlBinary`.
    const XmlBinary::Node* m_XmlBinaryCurrNode = nullptr;

private:
    RowCells& ElementCells() const;

    // A row is asked for dozens of columns, so its attributes are taken in once: by their places for a
    // search, and listed only when asked for.
    mutable RowCells mCells;
    mutable XmlNode mListedElement;
    mutable List<XmlAttribute> mListedAttributes;
};

}  // namespace zqd::VRL
