#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/list.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "base/xml.h"

namespace zqd::VRL {

class RowCells;

// The compact binary form of a table: a header with a dictionary of column names, and rows that name
// their columns by its ids.
class XmlBinary {
    struct Content;
    class Parser;

public:
    static constexpr const char* HEADER = "DataList";
    static constexpr const char* ROW = "Row";

    using FieldDictionary = OrderedMap<int16_t, std::string>;

    // The header or one row. It keeps the file's content alive, into which its views point.
    class Node {
    public:
        Node() = default;
        // A copy of a row whose cells went straight to a reader lists them first, and needs no reader.
        Node(const Node& other);
        Node& operator=(const Node& other);
        Node(Node&&) = default;
        Node& operator=(Node&&) = default;

        std::string_view Identity() const { return mIdentity; }
        const FieldDictionary& FieldDic() const;

        std::optional<std::string_view> FindAttribute(std::string_view key) const;
        // Empty for a missing attribute.
        std::string GetAttribute(std::string_view key) const { return std::string(FindAttribute(key).value_or("")); }
        bool HasAttbibute(std::string_view key) const { return FindAttribute(key).has_value(); }
        int AttributeCount() const { return static_cast<int>(mAttributeCount); }
        std::span<const XmlAttribute> Attributes() const;
        // Whether the two come from one file. Within one, the names of the rows' attributes that
        // stand for one column are views of one text.
        bool SameTable(const Node& other) const { return mContent == other.mContent; }
        // From 1 in the file's order, 0 for the header: rows read one at a time share one node.
        size_t RowNumber() const { return mRowNumber; }

        std::string DebugInfo() const;

    private:
        friend class XmlBinary;

        std::string_view mIdentity;
        // The node's attributes are a run of the file's, which are kept in one list.
        size_t mFirstAttribute = 0;
        size_t mAttributeCount = 0;
        size_t mRowNumber = 0;
        Shared<const Content> mContent;
        // For a row read one at a time whose cells went straight to a reader: what lists them when asked.
        Parser* mRows = nullptr;
    };

    // Reads `bytes`, or without them the file. Throws for a file that is unreadable, cut short or
    // not of this form.
    XmlBinary(std::optional<ByteSpan> bytes, const std::string& filepath = {}, bool header_only = false,
              bool is_encrypted = false, std::string_view encrypt_key = {});
    // The same, but the rows are left in the file, to be read one at a time by `NextRow`, for a reader
    // that takes each row in once. The header is checked here and each row as it is read, which throws for a row
    // cut short or not of this form: a table's load is undone then. `bytes` are not copied
    // and must outlive the table and its nodes.
    struct OneRowAtATime {};
    XmlBinary(OneRowAtATime, std::optional<ByteSpan> bytes, const std::string& filepath = {}, bool is_encrypted = false,
              std::string_view encrypt_key = {});
    ~XmlBinary();

    const Node& Header() const { return mHeader; }
    // Empty when only the header was read, or when the rows are read one at a time.
    const List<Node>& RowList() const { return mRowList; }
    // The rows of the file; none when only the header was read.
    int RowCount() const { return mRowCount; }
    // The next row, valid until the one after it is read; null after the last. Only for a table read
    // one row at a time. Given `cells`, the row's cells go into them as they are read and it shows
    // there at once; its attributes are listed only when asked for.
    const Node* NextRow(RowCells* cells = nullptr);

    std::string DebugInfo() const;

    // Appends the binary form of a DataList document to `writer`. A column that the dictionary lacks
    // loses its value.
    static void WriteXml(Bytes& writer, const XmlDocument& doc, const FieldDictionary& row_field_dic);

private:
    Node mHeader;
    List<Node> mRowList;
    int mRowCount = 0;
    // What reads the rows left in the file.
    std::unique_ptr<Parser> mRows;
};

}  // namespace zqd::VRL
