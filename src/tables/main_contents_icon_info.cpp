/*
 * Reads the icon and caption places of the main page's contents and keeps one row for each content
 * type, under the type's number.
 */
#include "tables/main_contents_icon_info.h"

#include "qjlib/qjx_xml.h"
#include "tables/columns.h"

namespace zqd {

void MainContentsIconInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "ContentType", MainContentsType);
    IconPosition = QJX_XML::Vector2Parse(row, "IconPosition", {});
    TextPosition = QJX_XML::Vector2Parse(row, "TextPosition", {});
    TextEnable = QJX_XML::ParseAttribute(row, "TextEnable", true);
}

void MainContentsIconInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const auto type = Column<eMainContentsType>(row, "ContentType");
    const int key = static_cast<int>(type);
    // The first row of a type wins; later ones and those of type None are skipped.
    if (type != eMainContentsType::None && !ContainsIntKey(key)) AddRow(row, key);
}

}  // namespace zqd
