/*
 * Groups table rows into named sets of pictures and looks pictures up by set name, alone or with a
 * picture ID. Each source row carries one picture; the first row of a name creates the set and
 * later ones extend it.
 */
#include "tables/images_info.h"

#include "qjlib/qjx_xml.h"
#include "tables/columns.h"

namespace zqd {

ImageNameInfo::ImageNameInfo(const VRL::XmlSelector& row)
    : ID(Column<std::string>(row, "ID")),
      Image(Column<std::string>(row, "Image")),
      Value_1(static_cast<float>(Column<int>(row, "Value_1"))),
      Value_2(static_cast<float>(Column<int>(row, "Value_2"))),
      VecValue_1(QJX_XML::Vector2Parse(row, "VecValue_1", {})),
      VecValue_2(QJX_XML::Vector2Parse(row, "VecValue_2", {})),
      VecValue_3(QJX_XML::Vector2Parse(row, "VecValue_3", {})),
      VecValue_4(QJX_XML::Vector2Parse(row, "VecValue_4", {})),
      VecValue_5(QJX_XML::Vector2Parse(row, "VecValue_5", {})) {}

void ImagesInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "UIName", UIName);
    mImageList.Clear();
    // The row that names the set also holds its first picture, so it goes through the same path as
    // the later rows.
    LoadAppend(row);
}

std::string ImagesInfo::GetImage() const {
    return mImageList.IsEmpty() ? "" : mImageList.First()->Image;
}

std::string ImagesInfo::GetImage(const std::string& id) const {
    const auto entry = GetImageInfo(id);
    return entry ? entry->Image : "";
}

Shared<ImageNameInfo> ImagesInfo::GetImageInfo(const std::string& id) const {
    return mImageList.Find([&](const auto& entry) { return entry->ID == id; });
}

void ImagesInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const auto name = Column<std::string>(row, "UIName");
    if (name.empty()) return;
    // Rows of one set need not be adjacent: the names A, B, A make two sets, and the third row
    // adds a picture to A.
    if (const auto set = GetInfoByStrKey(name)) return set->LoadAppend(row);
    // The table has no number of its own, but `AddRow` needs a unique one. The counter runs on
    // across reloads, so a set's number is not a lasting key.
    AddRow(row, ++mUniqueId, name);
}

std::string ImagesInfoManager::GetImage(const std::string& ui_name) const {
    const auto set = GetInfoByStrKey(ui_name);
    return set ? set->GetImage() : "";
}

std::string ImagesInfoManager::GetImage(const std::string& ui_name, const std::string& id) const {
    const auto set = GetInfoByStrKey(ui_name);
    return set ? set->GetImage(id) : "";
}

}  // namespace zqd
