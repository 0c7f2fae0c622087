#include "tables/card_info.h"

#include "tables/card_type_info.h"
#include "tables/columns.h"

namespace zqd {

void CardInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "ImageID", ImageID);
    ReadColumn(row, "Grade", Grade);
    ReadColumn(row, "Type", CardTypeID);
    ReadColumn(row, "Race", RaceType);
    ReadColumn(row, "CPMake", CPMake);
    ReadColumn(row, "UpgradeCost", UpgradeCost);
    ReadColumn(row, "CPValue", CPValue);
    ReadColumn(row, "EffectID", EffectID);
    PassiveSkillIDList = NumberedColumn{"PassiveSkillID_"}.TextsIn(row);
    ActiveSkillIDList = NumberedColumn{"ActiveSkillID_"}.TextsIn(row);

    for (const auto& [n, text] : NumberedColumn{"LeaderBuff_Function_"}.CellsIn(row)) {
        const auto function = VRL::XMLUtil::SafeParse(text, eFUNCTION_TYPE::None);
        if (function == eFUNCTION_TYPE::None) continue;
        LeaderBuffList.Add({function, Column<float>(row, Numbered("LeaderBuff_Value_", n))});
    }

    NameKey = CardInfoManager::TextKey("Name", ID);
    DescriptionKey = CardInfoManager::TextKey("Description", ID);

    ReadColumn(row, "CardFilter", OriginalCardFilter);
    ReadColumn(row, "ManageFilter", OriginalManageFilter);
    UpdateCardFilter(OriginalCardFilter);
    UpdateManageFilter(OriginalManageFilter);
}

void CardInfo::UpdateCardFilter(int bits) {
    CardFilter = bits;
    CardFilterFlag = KnownFlags<eCARD_FILTER_FLAG>(bits);
}

void CardInfo::UpdateManageFilter(int bits) {
    ManageFilter = bits;
    ManageFilterFlag = KnownFlags<eMANAGE_FILTER_FLAG>(bits);
}

eCARD_TYPE CardInfo::GetMainCardType() const {
    return CardTypeInfoManager::Instance().GetMainTypeByStringID(CardTypeID);
}

std::string CardInfo::ParseCPValue(std::string_view source, std::string_view color_code) const {
    return Replace(source, "[#v]",
                   color_code.empty() ? ToText(CPValue, "N0") : Format("[{0}]{1:N0}[-]", color_code, CPValue));
}

void CardInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (!keys.IsValid()) return keys.Warn("CardInfo invalid IDN:{0} ID:{1}");
    if (ContainsIntKey(keys.idn)) return keys.Warn("CardInfo already exist IDN:{0} ID:{1}");
    AddRow(row, keys.idn, keys.id);
}

List<Shared<CardInfo>> CardInfoManager::GetInfoByCardFilter(eCARD_FILTER_FLAG flag) const {
    return Values().FindAll([&](const auto& card) { return card->HasCardFilter(flag); });
}

List<Shared<CardInfo>> CardInfoManager::GetInfoByManaged(eMANAGE_FILTER_FLAG flag) const {
    return Values().FindAll([&](const auto& card) { return card->HasManagedFilter(flag); });
}

int CardInfoManager::GetCardGrade(int card_idn) const {
    const auto card = GetInfoByIntKey(card_idn);
    return card ? card->Grade : 0;
}

bool CardInfoManager::HasCardFilter(int card_idn, eCARD_FILTER_FLAG flag) const {
    const auto card = GetInfoByIntKey(card_idn);
    return card && card->HasCardFilter(flag);
}

void CardInfoManager::ResetCardFilterToOriginal() {
    for (const auto& card : Values()) card->UpdateCardFilter(card->OriginalCardFilter);
}

void CardInfoManager::ResetManageFilterToOriginal() {
    for (const auto& card : Values()) card->UpdateManageFilter(card->OriginalManageFilter);
}

}  // namespace zqd
