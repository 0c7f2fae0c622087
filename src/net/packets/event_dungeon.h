#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/event_dungeon_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for event dungeons and battle events.
namespace zqd {

// --- Event-dungeon records ---

struct CS_EventDungeonListData : VRL::Record {
    ZQD_RECORD;
    eEventDungeonFlag flags{};
    int32_t dungeon_idn = 0;
    std::string dungeon_name;
    std::string dungeon_description;
    std::string bg_image;
    uint8_t daily_max_enter = 0;
    uint8_t time_max_enter = 0;
    Shared<CS_EventDungeonTimeData> time_data;  // nullable
    SharedList<Shared<CS_BattleEventGroupTimeData>> battle_event_group_time_list;

    bool HasFlag(eEventDungeonFlag flag) const { return HasAnyFlag(flags, flag); }
};

struct CS_EventDungeonPlayData : VRL::Record {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    uint8_t daily_play_count = 0;
    uint8_t time_play_count = 0;
};

struct CS_EventDungeonData : VRL::Record {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    uint8_t dungeon_level = 0;
    bool is_linked_dungeon = false;
    int32_t main_dungeon_idn = 0;
    float reward_exp_value = 0;
    bool reward_merge_parent = false;
    int32_t req_power = 0;
    Shared<CS_EventDungeonEntranceData> entrance_data;
    Shared<CS_EventDungeonTimeData> time_data;     // nullable
    Shared<CS_EventDungeonDetailInfo> detailInfo;  // nullable
    SharedList<Shared<CS_EventDungeonEnterConditionData>> enter_condtion_list;
    SharedList<Shared<CS_EventDungeonWinConditionData>> win_condition_list;
    List<Shared<CS_EventDungeonMonsterData>> monster_list;
    SharedList<Shared<CS_EventDungeonRewardData>> reward_list;
    SharedList<Shared<CS_EventDungeonDifficultyData>> difficulty_list;
    SharedList<Shared<CS_BattleContinueCostData>> continue_info;
    int32_t continue_max = 0;
    bool support_enable = false;
    Shared<CS_BattleEventDescriptionContainer> battle_event_desc_container;  // nullable
};

struct CS_EventDungeonEntranceData : VRL::Record {
    ZQD_RECORD;
    ePOINT_TYPE point_type{};
    int32_t point = 0;
    uint8_t daily_max_enter = 0;
    uint8_t time_max_enter = 0;
    bool sweep_enable = false;
    SharedList<Shared<CS_PaidGameItemData>> paid_gameitem_list;
};

struct CS_PaidGameItemData : VRL::Record {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t item_count = 0;
};

struct CS_EventDungeonTimeData : VRL::Record {
    ZQD_RECORD;
    eEVENTDUNGEON_TIME_TYPE time_type{};
    DateTime begin_time;
    DateTime end_time;
    SharedList<DayOfWeek> open_days_for_weekly;

    bool IsAvailable(DateTime curr_time) const;
};

struct CS_EventDungeonDetailInfo : VRL::Record {
    ZQD_RECORD;
    std::string dungeonInfo;
    std::string win_condition;
    std::string enters_condition;
};

struct CS_EventDungeonEnterConditionData : VRL::Record {
    ZQD_RECORD;
    eEVENTDUNGEON_ENTER_CONDITION_TYPE condition_type{};
    SharedList<int32_t> value_list;
    uint8_t min_value = 0;
    uint8_t max_value = 0;
    std::string description;
};

struct CS_EventDungeonWinConditionData : VRL::Record {
    ZQD_RECORD;
    eEVENTDUNGEON_WIN_CONDITION_TYPE condition_type{};
    int32_t value = 0;
    std::string description;
};

struct CS_EventDungeonMonsterData : VRL::Record {
    ZQD_RECORD;
    uint8_t step = 0;
    int32_t monster_idn = 0;
    int16_t level = 0;
    uint8_t enchant = 0;
};

struct CS_EventDungeonRewardData : CS_RewardData {
    ZQD_RECORD;
    bool is_random_count = false;
};

struct CS_EventDungeonDifficultyData : VRL::Record {
    ZQD_RECORD;
    uint8_t dungeon_level = 0;
    int32_t link_idn = 0;
};

struct P_EventDungeonStartData : VRL::Record {
    ZQD_RECORD;
    std::string bg_image;
    std::string board_image;
    std::string sc_effect;
    List<Shared<CS_MonsterCardData>> monster_list;
    Shared<CS_BattleEventGroupData> battle_event_data;  // nullable
};

struct P_EventDungeonFinishData : VRL::Record {
    ZQD_RECORD;
    int32_t play_data_dungeon_idn = 0;
    uint8_t daily_play_count = 0;
    uint8_t time_play_count = 0;
    Shared<CS_ExpData> exp_data;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_RewardData>> battle_event_reward_list;
};

// --- Battle-event records ---

struct CS_BattleEventGroupData : VRL::Record {
    ZQD_RECORD;
    int32_t group_idx = 0;
    List<Shared<CS_BattleEventData>> event_list;
};

struct CS_BattleEventData : VRL::Record {
    ZQD_RECORD;
    int32_t idx = 0;
    eBATTLE_EVENT_ACTIVE_TYPE active_type{};
    float active_type_value = 0;
    std::string active_message;
    int32_t active_timeout = 0;
    eBATTLE_EVENT_RESULT_TYPE result_type{};
    int32_t result_value = 0;
    SharedList<Shared<CS_BattleEventConditionData>> condition_list;
    Shared<CS_BattleEventTalkData> card_talk_data;  // nullable
    SharedList<Shared<CS_MonsterCardData>> monster_list;
};

struct CS_BattleEventConditionData : VRL::Record {
    ZQD_RECORD;
    eBATTLE_EVENT_CONDITION_TYPE condition_type{};
    float min_value = 0;
    float max_value = 0;
};

struct CS_BattleEventTalkData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    std::string talk_text;
    std::string bg_effect;
};

struct CS_BattleEventResultData : VRL::Record {
    ZQD_RECORD;
    int32_t group_idx = 0;
    List<int32_t> accepted_idx_list;
};

struct CS_BattleEventGroupTimeData : VRL::Record {
    ZQD_RECORD;
    DateTime begin_time;
    DateTime end_time;
};

struct CS_BattleEventDescriptionContainer : VRL::Record {
    ZQD_RECORD;
    int32_t common_idn = 0;
    SharedList<Shared<CS_BattleEventDescriptionData>> desc_list;

    Shared<CS_BattleEventDescriptionData> FindCurrBattleEvent(DateTime curr_time) const;
};

struct CS_BattleEventDescriptionData : VRL::Record {
    ZQD_RECORD;
    DateTime begin_time;
    DateTime end_time;
    std::string desc_long;
    std::string desc_short;
    SharedList<Shared<CS_RewardData>> event_reward_list;
};

// --- Event-dungeon list and data ---

struct C2G_EventDungeonDataGet : VRL::Packet {
    ZQD_RECORD;
    int32_t event_dungeon_idn = 0;
};

struct G2C_EventDungeonDataGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_EventDungeonData>> event_dungeon_data_list;
};

struct C2G_EventDungeonListGet : VRL::Packet {
    ZQD_RECORD;
    bool reqeust_all = false;
};

struct G2C_EventDungeonListGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    SharedList<Shared<CS_EventDungeonListData>> event_dungeon_list;
    SharedList<Shared<CS_EventDungeonPlayData>> play_data_list;
};

struct C2G_EventDungeonSupportCardGet : VRL::Packet {
    ZQD_RECORD;
    int32_t eventdungeon_idn = 0;
};

struct G2C_EventDungeonSupportCardGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_SupportFriendCardData>> updated_friend_card_list;
    SharedList<Shared<CS_SupportMercenaryCardData>> paid_mercenary_card_list;
};

// --- Playing an event dungeon ---

struct C2G_EventDungeonBattleFinished : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    int32_t alive_card_count = 0;
    int32_t defeat_enemy_count = 0;
    List<int32_t> card_idn_list;
    Shared<CS_BattleEventResultData> battle_event_result;  // nullable
};

struct G2C_EventDungeonBattleFinishedAck : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    bool is_win_condition_failed = false;
    Shared<P_EventDungeonFinishData> finish_data;
};

struct C2G_EventDungeonBattleStart : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    bool is_sweep = false;
    uint8_t sweep_count = 0;
    List<int32_t> selected_card_idn_list;
    Shared<CS_SupportSelectData> support_select;  // nullable
};

struct G2C_EventDungeonBattleStartAck : VRL::Packet {
    ZQD_RECORD;
    eEventDungeonStartResult result{};
    int32_t dungoen_idn = 0;
    bool is_sweep = false;
    int32_t update_dungeon_sweep_ticket = 0;
    int32_t play_data_dungeon_idn = 0;
    uint8_t daily_play_count = 0;
    uint8_t time_play_count = 0;
    int32_t update_gold = 0;
    eBattleFlags battle_flags{};
    Shared<CS_Point> update_point;                            // nullable
    Shared<P_EventDungeonStartData> start_data;               // nullable
    Shared<P_EventDungeonFinishData> finish_data;             // nullable
    Shared<CS_SupportCardData> support_card;                  // nullable
    Shared<CS_DungeonSupportUpdateData> support_update_data;  // nullable
    Shared<CS_RewardApplyData> reward_apply_data;             // nullable
};

// --- Battle-event rewards ---

struct C2G_BattleEventRewardGet : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    int32_t battle_event_group_idx = 0;
    int32_t battle_event_idx = 0;
};

struct G2C_BattleEventRewardGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t battle_event_idx = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

}  // namespace zqd
