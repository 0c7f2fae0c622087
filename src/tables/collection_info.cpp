/*
 * Builds collections from table rows, where several rows with the same IDN make up one collection.
 * The first row sets the fields and text keys, and every accepted row, the first included, may add
 * one entry to collect and one bonus. After the load the manager notes whether cards count towards
 * a collection. Its searches walk through the collections and compare their entries.
 */
#include "tables/collection_info.h"

#include "base/shared_list.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "tables/columns.h"

namespace zqd {

bool CollectionInfo::CollectData::CheckCard(const Shared<CS_CardData>& card) const {
    // A null card never matches. Both limits are inclusive: with Level 30 and Enchant 5, a card of
    // level 30 and enchant 5 passes, and one of level 40 and enchant 4 does not.
    return card && card->card_idn == IDN && card->level >= Level && card->enchant >= Enchant;
}

std::string CollectionInfo::Complete_CollectionBuff::ToInfo() const {
    return Format("Buff:{0} Value:{1}", CollectionBuff, Value);
}

std::string CollectionInfo::Complete_SkillFunction::ToInfo() const {
    return Format("Func:{0} Value:{1}", Function, Value);
}

std::string CollectionInfo::Complete_Skill::ToInfo() const {
    return Format("Skill:{0}", SkillIDN);
}

CollectionInfo::Complete_Reward::Complete_Reward(eREWARD_TYPE type, int value, int count)
    : RewardData(MakeShared<CS_RewardData>(type, value, count)) {}

std::string CollectionInfo::Complete_Reward::ToInfo() const {
    return Format("Reward:{0}", RewardData);
}

void CollectionInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "IconID", IconID);
    ReadColumn(row, "Sort", Sort);
    // Both keys are made from ID, so they have to follow the reading of that column.
    TitleKey = CollectionInfoManager::TextKey("Title", ID);
    DescKey = CollectionInfoManager::TextKey("Description", ID);
    // The first row carries an entry and a bonus like the rows after it, so it takes the same
    // path.
    LoadAppend(row);
}

void CollectionInfo::LoadAppend(const VRL::XmlSelector& row) {
    const CollectData entry{Column<eCollectType>(row, "Collect_Type"), Column<int>(row, "Collect_IDN"),
                            Column<int>(row, "Collect_Level"), Column<int>(row, "Collect_Enchant")};
    // A row without a usable entry adds none but still goes on to its bonus, so a collection can
    // have more bonuses than entries.
    if (entry.CollectType != eCollectType::None && entry.IDN > 0) CollectDataList.Add(entry.Copy());
    LoadBonus(row);
}

void CollectionInfo::LoadBonus(const VRL::XmlSelector& row) {
    // Complete_Type names a member of a different enumeration for each result type, so it is read
    // inside the cases and not before the switch.
    switch (Column<eCompleteResultType>(row, "Complete_ResultType")) {
        case eCompleteResultType::CollectionBuff: {
            const auto buff = Column<eCollectionBuffType>(row, "Complete_Type");
            const auto value = Column<float>(row, "Complete_Value");
            // A bonus with no type or a value of 0 would change nothing, so the list is not even
            // created for it.
            if (buff == eCollectionBuffType::None || value == 0) return;
            return AddToList(Complete_CollectionBuffList, MakeShared<Complete_CollectionBuff>(buff, value));
        }
        case eCompleteResultType::SkillFunction: {
            const auto function = Column<eFUNCTION_TYPE>(row, "Complete_Type");
            const auto value = Column<float>(row, "Complete_Value");
            if (function == eFUNCTION_TYPE::None || value == 0) return;
            return AddToList(Complete_SkillFunctionList, MakeShared<Complete_SkillFunction>(function, value));
        }
        case eCompleteResultType::Skill: {
            // The skill's number stands in Complete_Value; Complete_Type is not read for this
            // kind.
            const int skill_idn = Column<int>(row, "Complete_Value");
            if (skill_idn < 1) return;
            return AddToList(Complete_SkillList, MakeShared<Complete_Skill>(skill_idn));
        }
        case eCompleteResultType::Reward: {
            const auto type = Column<eREWARD_TYPE>(row, "Complete_Type");
            const int value = Column<int>(row, "Complete_Value");
            const int count = Column<int>(row, "Complete_Count");
            // Only the type and the count decide here. A value of 0 is accepted.
            if (type == eREWARD_TYPE::None || count < 1) return;
            return AddToList(Complete_RewardList, MakeShared<Complete_Reward>(type, value, count));
        }
        default: return;
    }
}

bool CollectionInfo::HasCollect(eCollectType type, int idn) const {
    // Level and Enchant are not compared; whether an owned card is good enough is a question for
    // CheckCard.
    return CollectDataList.Exists([&](const auto& entry) { return entry->CollectType == type && entry->IDN == idn; });
}

// A type without a counterpart, None included, gives None.
eGameBuffType CollectionInfo::Convert(eCollectionBuffType type) {
    switch (type) {
        case eCollectionBuffType::CB_ExpUp: return eGameBuffType::DungeonExpUp;
        case eCollectionBuffType::CB_GoldUp: return eGameBuffType::DungeonGoldUp;
        case eCollectionBuffType::CB_EquipDrop: return eGameBuffType::DungeonEquipDrop;
        case eCollectionBuffType::CB_CPDrop: return eGameBuffType::DungeonCPDrop;
        default: return eGameBuffType::None;
    }
}

void CollectionInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (keys.idn == 0) return keys.Warn("CollectionInfo invalid IDN:{0}");
    // A known IDN is looked for before the ID is checked, so follow-up rows may leave ID empty.
    // With rows (7, "A") and (7, ""), the second is appended to collection 7, while a first row
    // (7, "") is skipped with a warning.
    if (const auto collection = GetInfoByIntKey(keys.idn)) return collection->LoadAppend(row);
    if (keys.id.empty()) return keys.Warn("CollectionInfo invalid ID:{1}-IDN:{0}");
    AddRow(row, keys.idn, keys.id);
}

void CollectionInfoManager::PostLoadData(const VRL::XmlSelector& header) {
    const auto is_card = [](const auto& entry) { return entry->CollectType == CollectionInfo::eCollectType::Card; };
    // One card entry in any collection is enough, and the type is added at most once per load.
    if (Values().Exists([&](const auto& collection) { return collection->CollectDataList.Exists(is_card); })) {
        mCollectionRewardTypeCached.Add(eREWARD_TYPE::CardIDN);
    }
}

bool CollectionInfoManager::HasCollection(CollectionInfo::eCollectType type, int idn,
                                          const SharedList<int>& completed_idns) const {
    return Values().Exists([&](const auto& collection) {
        // An absent list counts as empty, so nothing is found before the first completion.
        return collection->HasCollect(type, idn) && OrEmpty(completed_idns).Contains(collection->IDN);
    });
}

List<Shared<CollectionInfo>> CollectionInfoManager::GetCollectionInfoListByCollectData(
    CollectionInfo::eCollectType type, int idn) const {
    return Values().FindAll([&](const auto& collection) { return collection->HasCollect(type, idn); });
}

}  // namespace zqd
