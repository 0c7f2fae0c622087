/*
 * Loads the terms documents and picks one by slot and language. Several rows may share a slot, so
 * a running number serves as their key.
 */
#include "tables/terms_info.h"

#include "qjlib/qjx_xml.h"

namespace zqd {

void TermsInfo::Load(const VRL::XmlSelector& row) {
    Order = QJX_XML::ParseAttribute(row, "Order", 0);
    Localize = QJX_XML::ParseAttribute(row, "Localize", "");
    IsDefault = QJX_XML::ParseAttribute(row, "IsDefault", false);
    TextSize = QJX_XML::ParseAttribute(row, "TextSize", 0);
    FileName = QJX_XML::ParseAttribute(row, "FileName", "");
}

void TermsInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    AddRow(row, ++mUniqueIDN);
}

Shared<TermsInfo> TermsInfoManager::FindTerms(int order, const std::string& language) const {
    const auto slot = Values().FindAll([&](const auto& terms) { return terms->Order == order; });
    const auto translated = slot.Find([&](const auto& terms) { return terms->Localize == language; });
    // If a slot has "en" as default and "ko", asking for "ja" gives "en". Without a default
    // either, nothing is found.
    return translated ? translated : slot.Find([](const auto& terms) { return terms->IsDefault; });
}

}  // namespace zqd
