#include "net/packets/event_dungeon.h"

#include "net/codec/describe.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

bool CS_EventDungeonTimeData::IsAvailable(DateTime curr_time) const {
    const TimeWindow window{begin_time, end_time};
    switch (time_type) {
        case eEVENTDUNGEON_TIME_TYPE::Time: return window.Contains(curr_time);
        case eEVENTDUNGEON_TIME_TYPE::Weekly:
            if (open_days_for_weekly && !open_days_for_weekly->Contains(curr_time.DayOfWeek())) return false;
            [[fallthrough]];
        case eEVENTDUNGEON_TIME_TYPE::Daily: return window.IsUnbounded() || window.ContainsDaily(curr_time);
        default: return true;
    }
}

Shared<CS_BattleEventDescriptionData> CS_BattleEventDescriptionContainer::FindCurrBattleEvent(
    DateTime curr_time) const {
    return FirstWhere(desc_list, [&](const CS_BattleEventDescriptionData& event) {
        return TimeWindow{event.begin_time, event.end_time}.Contains(curr_time);
    });
}

ZQD_DESCRIBE_RECORD(CS_EventDungeonListData, Record, ZQD_FIELD(flags).From(83), ZQD_FIELD(dungeon_idn),
                    ZQD_FIELD(dungeon_name), ZQD_FIELD(dungeon_description), ZQD_FIELD(bg_image),
                    ZQD_FIELD(daily_max_enter), ZQD_FIELD(time_max_enter), ZQD_FIELD(time_data).Nullable(),
                    ZQD_FIELD(battle_event_group_time_list).From(83));
ZQD_DESCRIBE_RECORD(CS_EventDungeonPlayData, Record, ZQD_FIELD(dungeon_idn), ZQD_FIELD(daily_play_count),
                    ZQD_FIELD(time_play_count));
ZQD_DESCRIBE_RECORD(CS_EventDungeonData, Record, ZQD_FIELD(dungeon_idn), ZQD_FIELD(dungeon_level),
                    ZQD_FIELD(is_linked_dungeon), ZQD_FIELD(main_dungeon_idn), ZQD_FIELD(reward_exp_value),
                    ZQD_FIELD(reward_merge_parent), ZQD_FIELD(req_power), ZQD_FIELD(entrance_data),
                    ZQD_FIELD(time_data).Nullable(), ZQD_FIELD(detailInfo).Nullable(), ZQD_FIELD(enter_condtion_list),
                    ZQD_FIELD(win_condition_list), ZQD_FIELD(monster_list), ZQD_FIELD(reward_list),
                    ZQD_FIELD(difficulty_list), ZQD_FIELD(continue_info).From(55), ZQD_FIELD(continue_max).From(40),
                    ZQD_FIELD(support_enable).From(40), ZQD_FIELD(battle_event_desc_container).Nullable().From(83));
ZQD_DESCRIBE_RECORD(CS_EventDungeonEntranceData, Record, ZQD_FIELD(point_type), ZQD_FIELD(point),
                    ZQD_FIELD(daily_max_enter), ZQD_FIELD(time_max_enter), ZQD_FIELD(sweep_enable),
                    ZQD_FIELD(paid_gameitem_list).From(46));
ZQD_DESCRIBE_RECORD(CS_PaidGameItemData, Record, ZQD_FIELD(item_idn), ZQD_FIELD(item_count));
ZQD_DESCRIBE_RECORD(CS_EventDungeonTimeData, Record, ZQD_FIELD(time_type), ZQD_FIELD(begin_time), ZQD_FIELD(end_time),
                    ZQD_FIELD(open_days_for_weekly));
ZQD_DESCRIBE_RECORD(CS_EventDungeonDetailInfo, Record, ZQD_FIELD(dungeonInfo), ZQD_FIELD(win_condition),
                    ZQD_FIELD(enters_condition));
ZQD_DESCRIBE_RECORD(CS_EventDungeonEnterConditionData, Record, ZQD_FIELD(condition_type), ZQD_FIELD(value_list),
                    ZQD_FIELD(min_value), ZQD_FIELD(max_value), ZQD_FIELD(description));
ZQD_DESCRIBE_RECORD(CS_EventDungeonWinConditionData, Record, ZQD_FIELD(condition_type), ZQD_FIELD(value),
                    ZQD_FIELD(description));
ZQD_DESCRIBE_RECORD(CS_EventDungeonMonsterData, Record, ZQD_FIELD(step), ZQD_FIELD(monster_idn), ZQD_FIELD(level),
                    ZQD_FIELD(enchant));
ZQD_DESCRIBE_RECORD(CS_EventDungeonRewardData, CS_RewardData, ZQD_FIELD(is_random_count));
ZQD_DESCRIBE_RECORD(CS_EventDungeonDifficultyData, Record, ZQD_FIELD(dungeon_level), ZQD_FIELD(link_idn));
ZQD_DESCRIBE_RECORD(P_EventDungeonStartData, Record, ZQD_FIELD(bg_image), ZQD_FIELD(board_image), ZQD_FIELD(sc_effect),
                    ZQD_FIELD(monster_list), ZQD_FIELD(battle_event_data).Nullable().From(83));
ZQD_DESCRIBE_RECORD(P_EventDungeonFinishData, Record, ZQD_FIELD(play_data_dungeon_idn), ZQD_FIELD(daily_play_count),
                    ZQD_FIELD(time_play_count), ZQD_FIELD(exp_data).Nullable(), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(battle_event_reward_list).From(83));
ZQD_DESCRIBE_RECORD(CS_BattleEventGroupData, Record, ZQD_FIELD(group_idx), ZQD_FIELD(event_list));
ZQD_DESCRIBE_RECORD(CS_BattleEventData, Record, ZQD_FIELD(idx), ZQD_FIELD(active_type), ZQD_FIELD(active_type_value),
                    ZQD_FIELD(active_message), ZQD_FIELD(active_timeout), ZQD_FIELD(result_type),
                    ZQD_FIELD(result_value), ZQD_FIELD(condition_list), ZQD_FIELD(card_talk_data).Nullable(),
                    ZQD_FIELD(monster_list));
ZQD_DESCRIBE_RECORD(CS_BattleEventConditionData, Record, ZQD_FIELD(condition_type), ZQD_FIELD(min_value),
                    ZQD_FIELD(max_value));
ZQD_DESCRIBE_RECORD(CS_BattleEventTalkData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(talk_text), ZQD_FIELD(bg_effect));
ZQD_DESCRIBE_RECORD(CS_BattleEventResultData, Record, ZQD_FIELD(group_idx), ZQD_FIELD(accepted_idx_list));
ZQD_DESCRIBE_RECORD(CS_BattleEventGroupTimeData, Record, ZQD_FIELD(begin_time), ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_BattleEventDescriptionContainer, Record, ZQD_FIELD(common_idn), ZQD_FIELD(desc_list));
ZQD_DESCRIBE_RECORD(CS_BattleEventDescriptionData, Record, ZQD_FIELD(begin_time), ZQD_FIELD(end_time),
                    ZQD_FIELD(desc_long), ZQD_FIELD(desc_short), ZQD_FIELD(event_reward_list));
ZQD_DESCRIBE_PACKET(C2G_EventDungeonDataGet, Packet, PID_C2G::EventDungeonDataGet, ZQD_FIELD(event_dungeon_idn));
ZQD_DESCRIBE_PACKET(G2C_EventDungeonDataGetAck, Packet, PID_G2C::EventDungeonDataGetAck,
                    ZQD_FIELD(event_dungeon_data_list));
ZQD_DESCRIBE_PACKET(C2G_EventDungeonListGet, Packet, PID_C2G::EventDungeonListGet, ZQD_FIELD(reqeust_all));
ZQD_DESCRIBE_PACKET(G2C_EventDungeonListGetAck, Packet, PID_G2C::EventDungeonListGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(event_dungeon_list), ZQD_FIELD(play_data_list));
ZQD_DESCRIBE_PACKET(C2G_EventDungeonSupportCardGet, Packet, PID_C2G::EventDungeonSupportCardGet,
                    ZQD_FIELD(eventdungeon_idn));
ZQD_DESCRIBE_PACKET(G2C_EventDungeonSupportCardGetAck, Packet, PID_G2C::EventDungeonSupportCardGetAck,
                    ZQD_FIELD(updated_friend_card_list), ZQD_FIELD(paid_mercenary_card_list));
ZQD_DESCRIBE_PACKET(C2G_EventDungeonBattleFinished, Packet, PID_C2G::EventDungeonBattleFinished, ZQD_FIELD(dungeon_idn),
                    ZQD_FIELD(alive_card_count), ZQD_FIELD(defeat_enemy_count), ZQD_FIELD(card_idn_list),
                    ZQD_FIELD(battle_event_result).Nullable().From(83));
ZQD_DESCRIBE_PACKET(G2C_EventDungeonBattleFinishedAck, Packet, PID_G2C::EventDungeonBattleFinishedAck,
                    ZQD_FIELD(dungeon_idn), ZQD_FIELD(is_win_condition_failed), ZQD_FIELD(finish_data));
ZQD_DESCRIBE_PACKET(C2G_EventDungeonBattleStart, Packet, PID_C2G::EventDungeonBattleStart, ZQD_FIELD(dungeon_idn),
                    ZQD_FIELD(is_sweep), ZQD_FIELD(sweep_count), ZQD_FIELD(selected_card_idn_list),
                    ZQD_FIELD(support_select).Nullable());
ZQD_DESCRIBE_PACKET(G2C_EventDungeonBattleStartAck, Packet, PID_G2C::EventDungeonBattleStartAck,
                    ZQD_FIELD(result).From(30), ZQD_FIELD(dungoen_idn), ZQD_FIELD(is_sweep),
                    ZQD_FIELD(update_dungeon_sweep_ticket), ZQD_FIELD(play_data_dungeon_idn),
                    ZQD_FIELD(daily_play_count), ZQD_FIELD(time_play_count), ZQD_FIELD(update_gold),
                    ZQD_FIELD(battle_flags).From(30), ZQD_FIELD(update_point).Nullable(),
                    ZQD_FIELD(start_data).Nullable(), ZQD_FIELD(finish_data).Nullable(),
                    ZQD_FIELD(support_card).Nullable(), ZQD_FIELD(support_update_data).Nullable(),
                    ZQD_FIELD(reward_apply_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_BattleEventRewardGet, Packet, PID_C2G::BattleEventRewardGet, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(battle_event_group_idx),
                    ZQD_FIELD(battle_event_idx));
ZQD_DESCRIBE_PACKET(G2C_BattleEventRewardGetAck, Packet, PID_G2C::BattleEventRewardGetAck, ZQD_FIELD(battle_event_idx),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable());

}  // namespace zqd
