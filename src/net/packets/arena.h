/*
 * Carries the arena data in three parts: shared records, messages for state, ranking and rewards,
 * and the opponent search. CS_ArenaConfig travels in the account login ack, while the player's own
 * season standing comes in G2C_ArenaInfoGetAck. Rankings nest from a page to its users to their
 * cards, and rewards from tier and division down to the reward lists. A search has one request to
 * start and one to cancel, each with its own ack.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for the arena league.
namespace zqd {

// --- Arena records ---

struct CS_ArenaConfig : VRL::Record {
    ZQD_RECORD;
    uint8_t deck_card_max = 0;
    uint8_t deck_max = 0;
    int32_t rank_refresh_timeout = 0;
    int32_t rank_auto_refresh_timeout = 0;
    uint8_t default_max_division = 0;
    // CS_ArenaLeagueConfig is defined only further down, so an included header has to declare its
    // name first. A member held by value would need the full definition above this struct.
    SharedList<Shared<CS_ArenaLeagueConfig>> league_config_list;
    // Zero is Bronze, so an unset value means the lowest tier and not Max.
    eARENA_LEAGUE_TIER max_battle_tier{};
};

struct CS_ArenaLeagueConfig : VRL::Record {
    ZQD_RECORD;
    eARENA_LEAGUE_TIER tier{};
    uint8_t max_division = 0;
};

struct CS_ArenaPlayerInfo : VRL::Record {
    ZQD_RECORD;
    int32_t use_point = 0;
    int32_t season_index = 0;
    DateTime season_start_time;
    DateTime season_finish_time;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    int32_t group_idn = 0;
    int32_t ranking = 0;
    int32_t rating_point = 0;
    int32_t victory_count = 0;
    int32_t defeat_count = 0;
    int32_t count_per_page = 0;
    int32_t total_page = 0;
    int32_t searching_timeout_seconds = 0;
    int32_t searching_retry_seconds = 0;
    eArenaPlayerOptionFlag option_flags{};
    int32_t not_match_prev_user_timeout = 0;

    // Tests one option at a time. With option_flags at 3, both NotMatchPrevUser (1) and NotMatchAI
    // (2) are found; with 1, only the first is.
    bool HasOptionFlag(eArenaPlayerOptionFlag flag) const { return HasAnyFlag(option_flags, flag); }
};

struct CS_ArenaSeasonFinishInfo : VRL::Record {
    ZQD_RECORD;
    int32_t season_idx = 0;
    DateTime season_finish_time;
    DateTime next_season_start_time;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    int32_t ranking = 0;
    int32_t rating_point = 0;
    bool is_ranking_calculating = false;
};

struct CS_ArenaRewardInfo : VRL::Record {
    ZQD_RECORD;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    List<Shared<CS_ArenaRewardItemInfo>> reward_list;
};

struct CS_ArenaRewardItemInfo : VRL::Record {
    ZQD_RECORD;
    // Only the end of the rank range is stored, so its start has to be worked out, for instance
    // from the entry before it.
    int32_t rank_end_value = 0;
    List<Shared<CS_RewardData>> reward_list;
};

struct CS_ArenaUserPage : VRL::Record {
    ZQD_RECORD;
    int32_t current_page = 0;
    List<Shared<CS_ArenaUser>> user_list;
};

struct CS_ArenaUser : VRL::Record {
    ZQD_RECORD;
    std::string user_nickname;
    int32_t user_level = 0;
    int32_t ranking = 0;
    int32_t rating_point = 0;
    bool is_player = false;
    List<Shared<CS_CardBaseShortData>> card_list;
};

struct _P_ArenaUserListMyData : VRL::Record {
    ZQD_RECORD;
    int32_t ranking = 0;
    int32_t rating_point = 0;
};

// --- Arena state, rankings and rewards ---

// Sent unasked.
struct G2C_ArenaBattleRewardApply : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_RewardApplyData> apply_data;
};

struct C2G_ArenaInfoGet : VRL::Packet {
    ZQD_RECORD;
    bool cache_reset = false;
};

struct G2C_ArenaInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eArenaFlag flags{};
    std::string closed_message;
    uint8_t batch_count = 0;
    // Nothing here ties this pointer or the next one to flags, so test the pointer itself before
    // reading through it, whatever the flags say.
    Shared<CS_ArenaPlayerInfo> arena_info;                // nullable
    Shared<CS_ArenaSeasonFinishInfo> season_finish_info;  // nullable

    // Flags can combine: Closed and SeasonFinished together are 3, and a plain comparison with
    // Closed (1) would miss that.
    bool HasFlag(eArenaFlag flag) const { return HasAnyFlag(flags, flag); }
};

struct C2G_ArenaOpenTimeCheck : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_ArenaOpenTimeCheckAck : VRL::Packet {
    ZQD_RECORD;
    std::string check_message;
    // Zero is Success, so a refusal has to be set explicitly.
    eArenaOpenResult result{};
};

struct C2G_ArenaPortalListGet : VRL::Packet {
    ZQD_RECORD;
    bool forced = false;
};

struct G2C_ArenaPortalListGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_PortalData>> portal_list;
};

struct C2G_ArenaRewardInfoGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_ArenaRewardInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_ArenaRewardInfo>> reward_info;
};

struct C2G_ArenaUserListGet : VRL::Packet {
    ZQD_RECORD;
    int32_t request_page = 0;
};

struct G2C_ArenaUserListGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_ArenaUserPage> page_user;      // nullable
    Shared<_P_ArenaUserListMyData> my_data;  // nullable
};

// --- Opponent search ---

struct C2G_ArenaSearchCancel : VRL::Packet {
    ZQD_RECORD;
    bool is_timeout = false;
};

struct G2C_ArenaSearchCancelAck : VRL::Packet {
    ZQD_RECORD;
    bool cancel_complete = false;
};

struct C2G_ArenaSearchEnemy : VRL::Packet {
    ZQD_RECORD;
    bool is_guide = false;
    int32_t step = 0;
    bool wait = false;
    bool gamebuff_free = false;
    List<int32_t> card_list;
    ePOINT_TYPE charge_price_type{};
    bool use_auto_first_skill = false;
    eArenaPlayerOptionFlag option_flags{};
};

struct G2C_ArenaSearchEnemyAck : VRL::Packet {
    ZQD_RECORD;
    int64_t arena_key = 0;
    std::string arena_host_name;
    // The type is signed, so a port above 32767 shows as a negative number: 40000 is held as
    // -25536, and a cast to uint16_t gives 40000 back.
    int16_t arena_port = 0;
    int32_t contentserver_no = 0;
    bool is_clone_battle = false;
    bool is_gamebuff_invalid = false;
};

}  // namespace zqd
