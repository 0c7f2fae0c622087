/*
 * Reads a ".byteimages" XML file into two parallel lists and answers look-ups by material name
 * from them. The loader fills the lists, and the two queries depend on both having the same order.
 */
#include "qjlib/engine/qjd_byte_image_info_data.h"

#include "base/xml.h"
#include "engine/assets/asset_type.h"
#include "engine/render/material.h"

namespace zqd {
namespace {

Shared<QJD_ByteImageInfoData> LoadInfo(AssetFile& file) {
    const XmlDocument document = XmlDocument::Parse(AsText(file.content), file.path);
    const auto info = MakeShared<QJD_ByteImageInfoData>();
    for (const XmlNode& material : document.Root().Children("Material")) {
        // The name and the folder must be added together, as GetResourcePath uses the index of one
        // in the other.
        info->m_MaterialNames.Add(material.Attribute("name"));
        info->m_ByteImageResourcePath.Add(material.Attribute("folder"));
    }
    // The comparison is exact: "True" or "1" leaves the flag off.
    info->m_UseHalfTextureNeeded = document.Root().Attribute("half") == "true";
    info->m_IsSet = !info->m_MaterialNames.IsEmpty();
    return info;
}

const AssetType kInfoType({".byteimages"}, LoadInfo);

}  // namespace

bool QJD_ByteImageInfoData::Contains(const Material& mat) const {
    return m_MaterialNames.Contains(mat.Name());
}

std::string QJD_ByteImageInfoData::GetResourcePath(const Material& mat) const {
    return m_ByteImageResourcePath.AtOr(m_MaterialNames.IndexOf(mat.Name()));
}

}  // namespace zqd
