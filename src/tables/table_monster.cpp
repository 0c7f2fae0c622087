/*
 * Reads the numbered monster columns that several tables share and turns a monster into card data
 * for battle. NumbersIn tells which numbers a row uses, and a monster is then built for each. The
 * card is looked up only in FillCardData, so a monster with an unknown ID still loads.
 */
#include "tables/table_monster.h"

#include <cstdint>

#include "core/debug.h"
#include "net/packets/battle_card.h"
#include "tables/card_info.h"
#include "tables/columns.h"

namespace zqd {
namespace {

SharedList<std::string> AddedSkills(const VRL::XmlSelector& row, std::string_view family, int n) {
    List<std::string> skills = NumberedColumn{family, Numbered("_", n)}.InnerTextsIn(row);
    // Null, not an empty list, stands for no added skills.
    return skills.IsEmpty() ? nullptr : ShareList(std::move(skills));
}

}  // namespace

TableMonster::TableMonster(const VRL::XmlSelector& row, int n)
    : MobID(Column<std::string>(row, Numbered("MobID_", n))),
      MobLv(Column<int>(row, Numbered("MobLv_", n))),
      MobEnchant(Column<int>(row, Numbered("MobEnchant_", n))) {}

List<int> TableMonster::NumbersIn(const VRL::XmlSelector& row) {
    List<int> numbers;
    for (const auto& [n, id] : NumberedColumn{"MobID_"}.CellsIn(row)) {
        // A blank ID means an unused slot, so the numbers may have gaps.
        if (!id.empty()) numbers.Add(n);
    }
    return numbers;
}

bool TableMonster::FillCardData(CS_MonsterCardData& data, int step) const {
    const auto card = CardInfoManager::Instance().GetInfoByStrKey(MobID);
    // On failure `data` is left untouched.
    if (!card) return false;
    data.card_idn = card->IDN;
    // Level and enchant are narrowed to 16 and 8 bits, so an enchant must lie within 0 to 255 to
    // keep its value.
    data.level = static_cast<int16_t>(MobLv);
    data.enchant = static_cast<uint8_t>(MobEnchant);
    data.stage_step = step;
    return true;
}

void TableMonster::WarnCardMissing() const {
    Debug::LogWarning("Not fount CardInfo:" + MobID);
}

SkilledTableMonster::SkilledTableMonster(const VRL::XmlSelector& row, int n)
    : TableMonster(row, n),
      MobAddPassiveSkillList(AddedSkills(row, "MobAddPSkill", n)),
      MobAddActiveSkillList(AddedSkills(row, "MobAddASkill", n)) {}

}  // namespace zqd
