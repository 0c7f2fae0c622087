/*
 * Describes the battle card records to the codec and works out when a friend's card can next be
 * used for support. Each description names the parent record and then lists the fields that the
 * type itself adds, so inherited fields are not repeated. A new member in the header has to be
 * added here as well to become part of the description.
 */
#include "net/packets/battle_card.h"

#include "net/codec/describe.h"

namespace zqd {

// The waiting time runs from the last support and is shortened by the stored reduction. With a
// timeout of 60, a reduction of 15 and a last support at 12:00, the result is 12:45. A reduction
// larger than the timeout gives a time before the last support. The cast comes first so that the
// subtraction is done in double and cannot overflow an int32_t.
DateTime CS_SupportFriendCardData::GetEnableSupportTime(int32_t support_time_out_minutes) const {
    return last_supported_time.AddMinutes(static_cast<double>(support_time_out_minutes) -
                                          decrease_minutes_supported_time);
}

ZQD_DESCRIBE_RECORD(CS_DeckBuffFuctionData, Record, ZQD_FIELD(func_type), ZQD_FIELD(func_value));
ZQD_DESCRIBE_RECORD(CS_CardStateSync, Record, ZQD_FIELD(battle_deck_idx), ZQD_FIELD(card_idx), ZQD_FIELD(hp),
                    ZQD_FIELD(hp_max), ZQD_FIELD(shield).From(41));
// The `From` marks are set field by field: `fire_defense_remaincooltime` has none although both
// fields before it do.
ZQD_DESCRIBE_RECORD(CS_CardBattleSync, CS_CardStateSync, ZQD_FIELD(fire_defense_buffid).From(90),
                    ZQD_FIELD(fire_defense_cooltime).From(50), ZQD_FIELD(fire_defense_remaincooltime),
                    ZQD_FIELD(elapse_active_time), ZQD_FIELD(active_skill_list), ZQD_FIELD(active_buffs),
                    ZQD_FIELD(func_list).From(41), ZQD_FIELD(passive_skill_list).From(90),
                    ZQD_FIELD(act_skill_list).From(90));
ZQD_DESCRIBE_RECORD(CS_CardBattleSyncClient, CS_CardBattleSync, ZQD_FIELD(card_idn), ZQD_FIELD(active_buffs_client));
ZQD_DESCRIBE_RECORD(CS_CardActiveSkillSync, Record, ZQD_FIELD(skill_idx), ZQD_FIELD(floatValue));
ZQD_DESCRIBE_RECORD(CS_CardBuffSync, Record, ZQD_FIELD(buff_id), ZQD_FIELD(func_type), ZQD_FIELD(buff_type),
                    ZQD_FIELD(duration), ZQD_FIELD(processValue));
ZQD_DESCRIBE_RECORD(CS_CardBuffSyncClient, Record, ZQD_FIELD(owner_battledeck_idx), ZQD_FIELD(owner_battlecard_idx),
                    ZQD_FIELD(ownerdeck_step), ZQD_FIELD(buff_id), ZQD_FIELD(duration), ZQD_FIELD(processValue),
                    ZQD_FIELD(skill_idn), ZQD_FIELD(action_idx), ZQD_FIELD(remain_duration),
                    ZQD_FIELD(remain_process_time), ZQD_FIELD(process_time), ZQD_FIELD(dynamic_process_value));
// Has the same two fields as CS_DeckBuffFuctionData but is described separately, so a change to
// one does not reach the other.
ZQD_DESCRIBE_RECORD(CS_CardFunctionSync, Record, ZQD_FIELD(func_type), ZQD_FIELD(func_value));
ZQD_DESCRIBE_RECORD(CS_CardPassiveSkillSync, Record, ZQD_FIELD(skill_idn), ZQD_FIELD(from_type), ZQD_FIELD(func_list));
ZQD_DESCRIBE_RECORD(CS_CardActSkillSync, Record, ZQD_FIELD(main_skill_idn), ZQD_FIELD(skill_idn),
                    ZQD_FIELD(remain_cooltime), ZQD_FIELD(func_list));
ZQD_DESCRIBE_RECORD(CS_CardSkillFunctionSync, Record, ZQD_FIELD(action_idx), ZQD_FIELD(negative_exec));
// `skill_sync_data` is marked nullable because `Init` sets it to null. Without a mark here the
// header's comment would be the only sign of it.
ZQD_DESCRIBE_RECORD(CS_RuntimeCardSyncData, Record, ZQD_FIELD(runtime_card_hp), ZQD_FIELD(runtime_card_max_hp),
                    ZQD_FIELD(skill_sync_data).Nullable());
ZQD_DESCRIBE_RECORD(CS_RuntimeSkillSyncData, Record, ZQD_FIELD(passive_skill_list), ZQD_FIELD(act_skill_list));
ZQD_DESCRIBE_RECORD(CS_CardBaseShortData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(level), ZQD_FIELD(enchant),
                    ZQD_FIELD(fighting_power), ZQD_FIELD(equipment_set_idn).From(54));
ZQD_DESCRIBE_RECORD(CS_AttributeCardBaseData, CS_CardBaseData, ZQD_FIELD(attribute));
ZQD_DESCRIBE_RECORD(CS_MonsterCardData, CS_CardBaseData, ZQD_FIELD(stage_step), ZQD_FIELD(min_stat).From(80),
                    ZQD_FIELD(mob_secret_value).From(80));
ZQD_DESCRIBE_RECORD(CS_SupportSelectData, Record, ZQD_FIELD(supporter_type), ZQD_FIELD(supporter_idx));
ZQD_DESCRIBE_RECORD(CS_SupportCardData, CS_CardBaseData, ZQD_FIELD(support_type), ZQD_FIELD(nickname),
                    ZQD_FIELD(player_idx).From(75));
ZQD_DESCRIBE_RECORD(CS_SupportCardShortData, CS_CardBaseShortData, ZQD_FIELD(support_type));
// `player_idx` has no `From` mark here, though it has one in CS_SupportCardData. A mark belongs to
// one record's description, not to the field name.
ZQD_DESCRIBE_RECORD(CS_AttributeSupportCardData, CS_AttributeCardBaseData, ZQD_FIELD(support_type), ZQD_FIELD(nickname),
                    ZQD_FIELD(player_idx));
ZQD_DESCRIBE_RECORD(CS_SupportFriendCardData, CS_CardBaseShortData, ZQD_FIELD(friend_idx), ZQD_FIELD(nickname),
                    ZQD_FIELD(last_supported_time), ZQD_FIELD(decrease_minutes_supported_time).From(92));
ZQD_DESCRIBE_RECORD(CS_SupportGMCardData, CS_CardBaseShortData, ZQD_FIELD(nickname), ZQD_FIELD(ad_idn).From(59));
ZQD_DESCRIBE_RECORD(CS_SupportMercenaryCardData, CS_CardBaseShortData, ZQD_FIELD(mercenary_idx), ZQD_FIELD(nickname),
                    ZQD_FIELD(price_gold));
ZQD_DESCRIBE_RECORD(CS_DungeonSupportUpdateData, Record, ZQD_FIELD(last_gm_support_time),
                    ZQD_FIELD(gm_support_timeout_minutes), ZQD_FIELD(friendship_data).Nullable());
// `decrease_minutes_supported_time` has the same mark here as in CS_SupportFriendCardData.
ZQD_DESCRIBE_RECORD(CS_FriendshipUpdateData, Record, ZQD_FIELD(friend_idx), ZQD_FIELD(friendship_type),
                    ZQD_FIELD(last_send_time), ZQD_FIELD(last_supported_time),
                    ZQD_FIELD(decrease_minutes_supported_time).From(92));

}  // namespace zqd
