/*
 * Renders battle and card records as single lines of text for the log, with the switch checked
 * first to spare the formatting.
 */
#include "battle/battle_log.h"

#include "net/packets/battle_action.h"

namespace zqd {

std::string ToString(const BattleAction& a) {
    if (!BattleLogSwitch::BATTLE_LOG_ENABLE) return "BattleAction";
    // The buffIdx slot is filled with a constant -1, as no field is read for it.
    return Format(
        "(actionType:{0} ownerBattleIdx:{1} ownerCardIdx:{2} targetBattleIdx:{3} targetCardIdx:{4} flotValue:{5} "
        "skillIdx:{6}/{7} buffIdx:{8} targetList:{9} intValue:{10})",
        a.action_type, a.owner_battle_index, a.owner_card_index, a.target_battle_index, a.target_card_index,
        a.floatValue, a.skill_idx, a.skill_invalid, -1, a.target_card_list.Count(), a.intValue);
}

std::string ToString(const CardAction& a) {
    if (!BattleLogSwitch::BATTLE_LOG_ENABLE) return "CardAction";
    // The identity is passed last but printed first through placeholder 11, so a new field needs
    // number 12.
    return Format(
        "( actionid:{11} actiontype:{0} damageflag:{1} int:{2} float:{3} float2:{4} skillidx:{5} function:{6} "
        "buff:{7} valuetype:{8} boolValue:{9} special_count:{10})",
        a.action_type, a.damage_flag, a.intValue, a.floatValue, a.floatValue2, a.skill_index, a.function_type,
        a.buff_type, a.value_type, a.boolValue, a.special_state_count, a.action_identity);
}

}  // namespace zqd
