// The operations of card and equipment records that need a table or a text.
#include "net/packets/card.h"
#include "tables/card_record_conversions.h"
#include "tables/client_string_data.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_addition_link_data.h"

namespace zqd {

// The short form is copied first, and the set is then worked out from the full record's equipment
// list. It is 0 unless the manager finds a full set for that list.
void CS_CardBaseShortData::Set(const CS_CardData& cs_data) {
    Set(*ToShort(cs_data));
    const Shared<EquipmentSetInfo> set = EquipmentSetInfoManager::Instance().FindFullSet(cs_data.equipment_list);
    equipment_set_idn = set ? set->IDN : 0;
}

std::string CS_CardDeckData::GetDeckName() const {
    return deck_name.empty() ? VRL::ClientStringData::Instance().GetString("COMMON_EmptyDeckName") : deck_name;
}

// Without addition data the call returns before anything is marked as cached, so a record that
// gets its data later can still build a link.
Shared<SkillAdditionLinkData> CS_EquipmentSkillData::GetSkillAdditionLink(int32_t equipment_idn, int32_t curr_enchant) {
    if (!skill_addition_data) return nullptr;
    // The flag is raised before the search, so a failed search is remembered too. After that the
    // arguments no longer matter: each call returns what the first one stored.
    if (std::exchange(mSkillAdditionLinkCached, true)) return mSkillAdditionLink;
    const Shared<CS_SkillAdditionContainer> main = FindMainSkillAddition();
    if (!main) return mSkillAdditionLink;

    mSkillAdditionLink = MakeShared<SkillAdditionLinkData>(main, *skill_addition_data);
    mSkillAdditionLink->curr_enchant = curr_enchant;
    // When the table has no such slot, need_enchant keeps its initial value.
    if (const auto slot = EquipmentInfoManager::Instance().FindEquipSkillInfo(equipment_idn, slot_idx)) {
        mSkillAdditionLink->need_enchant = slot->NeedEnchant;
    }
    return mSkillAdditionLink;
}

}  // namespace zqd
