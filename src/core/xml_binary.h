#pragma once

#include <cstdint>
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

// The compact binary form of a table: a header with a dictionary of column names, and rows that name
// their columns by its ids.
class XmlBinary {
    struct Content;

public:
    static constexpr const char* HEADER = "DataList";
    static constexpr const char* ROW = "Row";

    using FieldDictionary = OrderedMap<int16_t, std::string>;

    // The header or one row. It keeps the file's content alive, into which its views point.
    class Node {
    public:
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

        std::string DebugInfo() const;

    private:
        friend class XmlBinary;

        std::string_view mIdentity;
        // The node's attributes are a run of the file's, which are kept in one list.
        size_t mFirstAttribute = 0;
        size_t mAttributeCount = 0;
        Shared<const Content> mContent;
    };

    // Reads `bytes`, or without them the file. Throws for a file that is unreadable, cut short or
    // not of this form.
    XmlBinary(std::optional<ByteSpan> bytes, const std::string& filepath = {}, bool header_only = false,
              bool is_encrypted = false, std::string_view encrypt_key = {});

    const Node& Header() const { return mHeader; }
    // Empty when only the header was read.
    const List<Node>& RowList() const { return mRowList; }

    std::string DebugInfo() const;

    // Appends the binary form of a DataList document to `writer`. A column that the dictionary lacks
    // loses its value.
    static void WriteXml(Bytes& writer, const XmlDocument& doc, const FieldDictionary& row_field_dic);

private:
    class Parser;

    Node mHeader;
    List<Node> mRowList;
};

}  // namespace zqd::VRL
