/*
 * Loads the loading screens and picks one for a change of page. The pick narrows the rows by the
 * page shown, then by the page hidden, then by the parameter, and takes the next of what is left.
 * The place in that cycle lies in the shared player hooks and not in the manager, so a const
 * lookup still moves it on.
 */
#include "tables/loading_image_info.h"

#include "qjlib/qjx_xml.h"
#include "tables/player_hooks.h"

namespace zqd {
namespace {

using LoadingImages = List<Shared<LoadingImageInfo>>;

// The rows that name the value or, if none does, those that leave it open.
LoadingImages BestMatches(const LoadingImages& rows, std::string LoadingImageInfo::*field, const std::string& value) {
    const LoadingImages exact = rows.FindAll([&](const auto& row) { return (*row).*field == value; });
    return exact.IsEmpty() ? rows.FindAll([&](const auto& row) { return ((*row).*field).empty(); }) : exact;
}

}  // namespace

void LoadingImageInfo::Load(const VRL::XmlSelector& row) {
    ShowPageName = QJX_XML::ParseAttribute(row, "ShowPageName", "");
    HidePageName = QJX_XML::ParseAttribute(row, "HidePageName", "");
    AlsoHide = QJX_XML::ParseAttribute(row, "AlsoHide", false);
    ImageName = QJX_XML::ParseAttribute(row, "ImageName", "");
    LoadingTimeout = QJX_XML::ParseAttribute(row, "LoadingTimeout", 0.0f);
    LoadingTextKey = QJX_XML::ParseAttribute(row, "LoadingTextKey", "");
    LoadingTextIDPrefix = QJX_XML::ParseAttribute(row, "LoadingTextIDPrefix", "");
    Param = QJX_XML::ParseAttribute(row, "Param", "");
    FromBundle = QJX_XML::ParseAttribute(row, "FromBundle", false);
    UseLocalize = QJX_XML::ParseAttribute(row, "UseLocalize", false);
}

void LoadingImageInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    // The key is a running number from 1, as several rows may name the same page.
    AddRow(row, ++mUniqueIDN);
}

Shared<LoadingImageInfo> LoadingImageInfoManager::FindLoadingShow(const std::string& page, const std::string& hide_page,
                                                                  const std::string& param, bool is_hiding) const {
    LoadingImages rows = Values().FindAll([&](const auto& row) { return row->ShowPageName == page; });
    // While a page hides, only the AlsoHide flag counts and `hide_page` is not looked at.
    rows = is_hiding ? rows.FindAll([](const auto& row) { return row->AlsoHide; })
                     : BestMatches(rows, &LoadingImageInfo::HidePageName, hide_page);
    // The parameter is matched only among the rows kept so far. If a row names `hide_page` but
    // asks for another parameter, the rows open to any page are not tried again and the result is
    // null.
    rows = BestMatches(rows, &LoadingImageInfo::Param, param);
    if (rows.IsEmpty()) return nullptr;

    int& next = TablePlayerHooks::Current().LastLoadingImage;
    // Below 0 the cycle has not begun yet. The upper bound is exclusive, so with 3 rows the start
    // is 0, 1 or 2.
    if (next < 0) {
        const auto& random = TablePlayerHooks::Current().general_random;
        next = random ? random(0, rows.Count()) : 0;
    }
    // The place may stem from a longer list or lie just past the end: with 3 rows, 2 returns the
    // last and leaves 3, which starts again at 0 here.
    if (!rows.HasIndex(next)) next = 0;
    return rows[next++];
}

}  // namespace zqd
