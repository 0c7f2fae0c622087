/*
 * Builds texts or their keys for gacha and gift boxes from an IDN, and maps guild skill groups to
 * the game buffs they grant, all without any state.
 */
#include "tables/info_static.h"

#include "tables/category_text.h"

namespace zqd {

std::string InfoStatic::GetGachaInfo(int idn, eGachaInfoCategory category, bool key_only) {
    return CategoryText("TBL_Gacha", category, idn, key_only);
}

std::string InfoStatic::GetGiftBoxInfo(int idn, eGiftBoxCategory category, bool key_only) {
    return CategoryText("TBL_GiftBox", category, idn, key_only);
}

// A group with no matching game buff gives None, which callers have to expect.
eGameBuffType InfoStatic::GetGuildSkillGameBuffType(eGuildSkillGroupType group) {
    switch (group) {
        case eGuildSkillGroupType::GetExp: return eGameBuffType::DungeonExpUp;
        case eGuildSkillGroupType::GetGold: return eGameBuffType::DungeonGoldUp;
        case eGuildSkillGroupType::EquipRate: return eGameBuffType::DungeonEquipDrop;
        case eGuildSkillGroupType::CPRate: return eGameBuffType::DungeonCPDrop;
        default: return eGameBuffType::None;
    }
}

}  // namespace zqd
