/*
 * Encodes a table's XML text for shipping, either as binary XML with a column dictionary or as
 * compressed text.
 */
#include "tables/table_encoding.h"

#include <unordered_set>

#include "base/checked.h"
#include "base/lzf.h"
#include "base/text.h"
#include "core/xml_binary.h"

namespace zqd {

using VRL::XmlBinary;

Bytes ToBinaryTable(std::string_view xml) {
    const XmlDocument document = XmlDocument::Parse(xml);
    XmlBinary::FieldDictionary columns;
    std::unordered_set<std::string_view> seen;
    for (const XmlNode& row : document.Child(XmlBinary::HEADER).Children(XmlBinary::ROW)) {
        for (const XmlAttribute& column : row.Attributes()) {
            // Columns are numbered from 1 in the order first met: rows with A, B and then A, C
            // give A 1, B 2, C 3.
            if (seen.insert(column.name).second) columns.Add(Narrow<int16_t>(seen.size()), std::string(column.name));
        }
    }
    Bytes binary;
    XmlBinary::WriteXml(binary, document, columns);
    return binary;
}

std::string ToPushedText(std::string_view xml) {
    // Base64 comes last because the compressed bytes are not text.
    return ToBase64(LzfCompress(AsBytes(xml)));
}

}  // namespace zqd
