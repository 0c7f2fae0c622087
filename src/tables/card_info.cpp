/*
 * Turns rows of the card table into card records and answers questions about them. The manager
 * reads a row's keys, turns away invalid or repeated ones, and only then has a record fill itself
 * from the same cells. Each record keeps the filters it was loaded with beside the current ones.
 * Later updates touch only the current ones, so a reset can restore the loaded state, and the
 * queries by filter see the current state.
 */
#include "tables/card_info.h"

#include "tables/card_type_info.h"
#include "tables/columns.h"

namespace zqd {
namespace {

const VRL::TableColumn kImageID("ImageID");
const VRL::TableColumn kGrade("Grade");
const VRL::TableColumn kType("Type");
const VRL::TableColumn kRace("Race");
const VRL::TableColumn kEffectID("EffectID");
const VRL::TableColumn kCPMake("CPMake");
const VRL::TableColumn kUpgradeCost("UpgradeCost");
const VRL::TableColumn kCPValue("CPValue");
const VRL::TableColumn kCardFilter("CardFilter");
const VRL::TableColumn kManageFilter("ManageFilter");
const NumberedColumn kActiveSkills = NumberedColumn::Declared("ActiveSkillID_");
const NumberedColumn kPassiveSkills = NumberedColumn::Declared("PassiveSkillID_");
// A function and a value belong together when their columns carry the same number.
const NumberedColumn kLeaderBuffFunctions = NumberedColumn::Declared("LeaderBuff_Function_");
const NumberedColumn kLeaderBuffValues = NumberedColumn::Declared("LeaderBuff_Value_");

}  // namespace

// Does not check the keys; ParsingRow does that before it uses the other overload.
void CardInfo::Load(const VRL::XmlSelector& selector) {
    VRL::RowCells& row = selector.Cells();
    Load(row, RowKeys(row));
}

void CardInfo::Load(VRL::RowCells& row, const RowKeys& keys) {
    IDN = keys.idn;
    ID = keys.id;
    ReadColumn(row, kImageID, ImageID);
    ReadColumn(row, kGrade, Grade);
    ReadColumn(row, kType, CardTypeID);
    ReadColumn(row, kRace, RaceType);
    ReadColumn(row, kEffectID, EffectID);
    ReadColumn(row, kCPMake, CPMake);
    ReadColumn(row, kUpgradeCost, UpgradeCost);
    ReadColumn(row, kCPValue, CPValue);
    ReadColumn(row, kCardFilter, OriginalCardFilter);
    ReadColumn(row, kManageFilter, OriginalManageFilter);
    kActiveSkills.TextsIn(row, ActiveSkillIDList);
    kPassiveSkills.TextsIn(row, PassiveSkillIDList);

    kLeaderBuffFunctions.WithCells(row, [&](std::span<const NumberedColumn::Cell> cells) {
        // An upper bound, since cells whose function is None are skipped below.
        if (!cells.empty()) LeaderBuffList.Reserve(static_cast<int>(cells.size()));
        for (const NumberedColumn::Cell& cell : cells) {
            const auto function = VRL::XMLUtil::SafeParse(cell.text, eFUNCTION_TYPE::None);
            if (function == eFUNCTION_TYPE::None) continue;
            // The value is fetched by the cell's number, not by its place in the list. With
            // functions in 1 and 3 only, the second buff takes value 3. A missing value cell falls
            // back to 0.
            LeaderBuffList.Add(
                {function, VRL::XMLUtil::SafeParse(kLeaderBuffValues.TextIn(row, cell.number).value_or(""), 0.0f)});
        }
    });

    // The text keys are built from ID and the current filters from the originals, so these calls
    // must follow the reads above.
    CardInfoManager::TextKey("Name", ID, NameKey);
    CardInfoManager::TextKey("Description", ID, DescriptionKey);
    UpdateCardFilter(OriginalCardFilter);
    UpdateManageFilter(OriginalManageFilter);
}

// The number and the flag set must change together, because HasCardFilter reads only the flags.
void CardInfo::UpdateCardFilter(int bits) {
    CardFilter = bits;
    CardFilterFlag = KnownFlags<eCARD_FILTER_FLAG>(bits);
}

void CardInfo::UpdateManageFilter(int bits) {
    // Rises even if the bits stay the same, so a reset of 200 cards adds 200.
    ++manage_filter_changes_;
    ManageFilter = bits;
    ManageFilterFlag = KnownFlags<eMANAGE_FILTER_FLAG>(bits);
}

eCARD_TYPE CardInfo::GetMainCardType() const {
    return CardTypeInfoManager::Instance().GetMainTypeByStringID(CardTypeID);
}

// With CPValue 50 and the code FF0000 the mark becomes "[FF0000]50[-]"; without a code it becomes
// "50".
std::string CardInfo::ParseCPValue(std::string_view source, std::string_view color_code) const {
    return Replace(source, "[#v]",
                   color_code.empty() ? ToText(CPValue, "N0") : Format("[{0}]{1:N0}[-]", color_code, CPValue));
}

void CardInfoManager::ParsingRow(const VRL::XmlSelector& selector) {
    VRL::RowCells& row = selector.Cells();
    const RowKeys keys(row);
    if (!keys.IsValid()) return keys.Warn("CardInfo invalid IDN:{0} ID:{1}");
    // The first row with an IDN wins; a later one is reported and dropped.
    if (ContainsIntKey(keys.idn)) return keys.Warn("CardInfo already exist IDN:{0} ID:{1}");
    AddRowLoadedBy(keys.idn, keys.id, [&](CardInfo& card) { card.Load(row, keys); });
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
    // Goes through the update method so that the flags follow the number.
    for (const auto& card : Values()) card->UpdateCardFilter(card->OriginalCardFilter);
}

void CardInfoManager::ResetManageFilterToOriginal() {
    for (const auto& card : Values()) card->UpdateManageFilter(card->OriginalManageFilter);
}

}  // namespace zqd
