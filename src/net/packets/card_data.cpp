/*
 * Describes the card, equipment, skill and experience records to the codec and works out the few
 * values derived from them. A skill's change count passes through two steps: the skill record
 * deals with having no change data, and the change data decides whether its count is still
 * current. Account progress is worked out from the bounds of the current level. The descriptions
 * follow, and a record that extends another names it as its base in place of Record.
 */
#include "net/packets/card_data.h"

#include "net/codec/describe.h"
#include "net/packets/time_window.h"

namespace zqd {

// No change data means the skill was never changed, so the answer is 0 and not an error.
int32_t CS_EquipmentSkillData::GetChangedCount(DateTime curr_time, bool daily_reset) const {
    return changed_data ? changed_data->GetCount(curr_time, daily_reset) : 0;
}

// Replaces the count and does not add to it, so a caller passes the new total: after a count of 2,
// one more change is passed as 3. Read the old total through GetChangedCount with the same time,
// or a count from an earlier day is carried on.
void CS_EquipmentSkillData::UpdateChangedCount(int32_t count, DateTime update_time) {
    if (!changed_data) changed_data = MakeShared<CS_EquipmentSkillChagnedData>();
    changed_data->changed_count = count;
    // Has to be set along with the count, because GetCount judges the count's age by this time.
    changed_data->changed_time = update_time;
}

int32_t CS_EquipmentSkillChagnedData::GetCount(DateTime curr_time, bool daily_reset) const {
    // The stored count isn't cleared; it just reads as 0. With 3 changes made yesterday, the
    // result is 0 with daily_reset and 3 without it.
    return daily_reset && IsLaterDay(curr_time, changed_time) ? 0 : changed_count;
}

float CS_AccountLevelData::GetAmount(int32_t exp) const {
    // With equal bounds there is no range to divide by, so progress reads as full.
    if (account_level_next_exp == account_level_begin_exp) return 1;
    // Widened so that the subtractions below are done in 64 bits and can't overflow.
    const int64_t begin = account_level_begin_exp;
    // Not clamped. With bounds 100 and 300, 150 gives 0.25 and 350 gives 1.25, so a progress bar
    // has to limit the value itself.
    return static_cast<float>(exp - begin) / static_cast<float>(account_level_next_exp - begin);
}

ZQD_DESCRIBE_RECORD(CS_CardBaseData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(level), ZQD_FIELD(enchant),
                    ZQD_FIELD(max_hp), ZQD_FIELD(attack_power), ZQD_FIELD(defense_power), ZQD_FIELD(active_time),
                    ZQD_FIELD(equipment_list).From(54), ZQD_FIELD(fighting_power));
ZQD_DESCRIBE_RECORD(CS_CardData, CS_CardBaseData, ZQD_FIELD(exp), ZQD_FIELD(card_piece), ZQD_FIELD(enchant_exp),
                    ZQD_FIELD(level_prev_exp), ZQD_FIELD(level_next_exp), ZQD_FIELD(maked_card_time),
                    ZQD_FIELD(attribute).From(50), ZQD_FIELD(socket_weapon_expand_idn).From(54),
                    ZQD_FIELD(socket_armor_expand_idn).From(54), ZQD_FIELD(socket_accessary_expand_idn).From(54));
ZQD_DESCRIBE_RECORD(CS_EquipmentExpandData, Record, ZQD_FIELD(expand_idn), ZQD_FIELD(equipment_idn),
                    ZQD_FIELD(upgrade_data).Nullable(), ZQD_FIELD(equipment_resource_list),
                    ZQD_FIELD(equip_skill_list).From(54), ZQD_FIELD(socket_type).From(54));
ZQD_DESCRIBE_RECORD(CS_EquipmentUpgradeData, Record, ZQD_FIELD(upgrade_value), ZQD_FIELD(upgrade_exp));
ZQD_DESCRIBE_RECORD(CS_EquipmentResourceData, Record, ZQD_FIELD(position), ZQD_FIELD(resource_idn));
// changed_data is nullable here to match GetChangedCount, which treats null as no changes.
ZQD_DESCRIBE_RECORD(CS_EquipmentSkillData, EquipmentSkillCache, ZQD_FIELD(slot_idx), ZQD_FIELD(skill_idn),
                    ZQD_FIELD(changed_data).Nullable().From(56), ZQD_FIELD(skill_addition_data).From(76));
ZQD_DESCRIBE_RECORD(CS_EquipmentSkillChagnedData, Record, ZQD_FIELD(changed_count), ZQD_FIELD(changed_time));
ZQD_DESCRIBE_RECORD(CS_SkillAdditionContainer, Record, ZQD_FIELD(unique_idn), ZQD_FIELD(skill_idn),
                    ZQD_FIELD(parent_unique_idn), ZQD_FIELD(parent_action_idx), ZQD_FIELD(action_value_list),
                    ZQD_FIELD(condition_probability_list));
ZQD_DESCRIBE_RECORD(CS_SkillAdditionValueData, Record, ZQD_FIELD(value_idx), ZQD_FIELD(value));
ZQD_DESCRIBE_RECORD(CS_ExpData, Record, ZQD_FIELD(reward_exp), ZQD_FIELD(account_exp),
                    ZQD_FIELD(account_level_data).Nullable(), ZQD_FIELD(card_exp_list), ZQD_FIELD(card_exp_level_list),
                    ZQD_FIELD(update_card_list));
ZQD_DESCRIBE_RECORD(CS_AccountLevelData, Record, ZQD_FIELD(account_level), ZQD_FIELD(account_level_begin_exp),
                    ZQD_FIELD(account_level_next_exp), ZQD_FIELD(update_sp_by_levelup),
                    ZQD_FIELD(update_maxsp_by_levelup));
ZQD_DESCRIBE_RECORD(CS_CardExpData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(exp));
// Builds on CS_CardExpData, so card_idn and exp come from there and aren't listed again.
ZQD_DESCRIBE_RECORD(CS_CardExpData_Level, CS_CardExpData, ZQD_FIELD(level), ZQD_FIELD(level_prev_exp),
                    ZQD_FIELD(level_next_exp));

}  // namespace zqd
