/*
 * Defines the messages and nested records that carry an arena season, its rounds, a player's runs
 * and deck, ban votes, battle searches, rewards and rankings. A data request names the parts it
 * wants by flag, and the answer holds them as separate records, several of which may be null and
 * need a test before use. The season record carries the deck rules, and its checks take the same
 * card record that deck saves, battle searches and the stored play data hold. A round record adds
 * the opening times and limits within a season.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/arena_lab_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for the arena lab.
namespace zqd {

// Just a reference to this class appears below, so the forward declaration is enough and no
// include is needed for it.
class EquipmentInfo;

// --- Season and round records ---

struct CS_ArenaLabSeasonData : VRL::Record {
    ZQD_RECORD;
    int32_t season_idx = 0;
    eArenaLabSeasonFlag flags{};
    std::string title;
    std::string enter_image;
    DateTime start_time;
    DateTime finish_time;
    DateTime next_season_start_time;
    uint8_t deck_save_timeout = 0;
    int32_t searching_timeout_seconds = 0;
    SharedList<int32_t> searching_interval_list;
    Shared<CS_CardEquipOfferData> card_equip_offer_data;
    // Bans come from two lists. This one belongs to the season, while `voted_ban_card_list`
    // belongs to a single round.
    SharedList<int32_t> system_ban_card_list;
    // The two mode records can be absent independently of each other, so a season may have either,
    // both or neither. Test each one before reading from it.
    Shared<CS_ArenaLabModeData_PointCard> mode_pointcard_data;  // nullable
    Shared<CS_ArenaLabModeData_DupCard> mode_dupcard_data;      // nullable
    SharedList<int32_t> theme_skill_list;
    int32_t total_ranking_page = 0;
    std::string season_over_message;

    // One matching bit is enough when `flag` combines several.
    bool HasFlag(eArenaLabSeasonFlag flag) const { return HasAnyFlag(flags, flag); }
    // The deck type is stored in `mode_pointcard_data` alone, which may be null, so a season
    // without that record has no deck type to answer from.
    bool IsDeckTypeDuel() const;
    // Both checks give 0 for a valid deck, and otherwise the code of the first fault.
    int32_t CheckValidCards(const SharedList<Shared<CS_ArenaLabPlayCardData>>& card_list) const;
    // Takes the declared points as well as the cards, because the point mode compares the two. The
    // duplicate mode needs the cards alone.
    int32_t CheckValidMode(int32_t mode_point, const SharedList<Shared<CS_ArenaLabPlayCardData>>& card_list) const;
    // What the screens show: the points of the cards' grades alone.
    int32_t CalcModePoint(const SharedList<Shared<CS_ArenaLabPlayCardData>>& card_list) const;
};

// Limits and opening times of one round. `begin_time` and `end_time` bound the round as a whole,
// and the daily list holds the windows in which it is open. The record knows nothing of the
// season's end, which is why `FindNextOpenTime` has to be given it.
struct CS_ArenaLabRoundData : VRL::Record {
    ZQD_RECORD;
    int32_t round_idx = 0;
    DateTime begin_time;
    DateTime end_time;
    DateTime next_begin_time;
    std::string enter_image;
    int32_t max_win = 0;
    int32_t max_defeat = 0;
    int32_t max_ban_vote = 0;
    int32_t max_free_enter = 0;
    int32_t rank_reward_idn = 0;
    SharedList<Shared<CS_ArenaLabOpenTimeData>> daily_open_time_list;
    SharedList<Shared<CS_PriorityRequireItemData>> enter_require_item_list;
    SharedList<int32_t> voted_ban_card_list;

    // The caller sets the four outputs to the minimum date-time. An open window fills `open_begin` and `open_end`;
    // otherwise `wait_begin` is when the last one closed today and `wait_end` when the next one opens.
    bool IsRoundOpen(DateTime curr_time, DateTime& wait_begin, DateTime& wait_end, DateTime& open_begin,
                     DateTime& open_end) const;
    // For callers that want just the answer: there are no outputs to set to the minimum date-time
    // first.
    bool IsRoundOpen(DateTime curr_time) const;
    // The minimum date-time unless a window still opens today, within the round and the season.
    DateTime FindNextOpenTime(DateTime curr_time, DateTime season_end_time) const;
};

struct CS_ArenaLabOpenTimeData : VRL::Record {
    ZQD_RECORD;
    DateTime begin_time;
    DateTime end_time;
};

// A cut-down CS_ArenaLabRoundData with the index and bounds alone, so that an answer can list
// several rounds without their rewards, windows and bans.
struct CS_ArenaLabRoundDataTime : VRL::Record {
    ZQD_RECORD;
    int32_t round_idx = 0;
    DateTime begin_time;
    DateTime end_time;
};

// The score of one run. Season, round and play index together identify it, and
// C2G_ArenaLabRoundReward names a run by the same three values.
struct CS_ArenaLabPlayRoundData : VRL::Record {
    ZQD_RECORD;
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    int32_t play_idx = 0;
    int32_t win_count = 0;
    int32_t defeat_count = 0;
    DateTime last_play_time;
};

// The stored deck and entry count for a round. Wins and defeats are kept apart in
// CS_ArenaLabPlayRoundData. `mode_point` belongs to `card_list`, so replace the two together or
// the point check will compare a sum with the wrong cards.
struct CS_ArenaLabPlayData : VRL::Record {
    ZQD_RECORD;
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    int32_t mode_point = 0;
    int32_t enter_count = 0;
    DateTime last_enter_time;
    SharedList<Shared<CS_ArenaLabPlayCardData>> card_list;

    // In any order.
    bool IsCardEqual(const SharedList<Shared<CS_ArenaLabPlayCardData>>& check_card_list) const;
};

// The vote count as it comes with the arena data. CS_ArenaLabVoteBanCard has the same shape but
// another field name, and comes in the answer to a vote.
struct CS_ArenaLabBanCardVoteData : VRL::Record {
    ZQD_RECORD;
    int32_t ban_card_idn = 0;
    int32_t vote_count = 0;
};

struct CS_ArenaLabVoteBanCard : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t vote_count = 0;
};

struct _P_ArenaLabMaintenanceData : VRL::Record {
    ZQD_RECORD;
    std::string maintenance_text;
};

// --- Deck records ---

struct _P_ArenaLabBattleSearchBeginData : VRL::Record {
    ZQD_RECORD;
    // The total declared by the sender. The point mode's `CheckValid` compares it with the sum
    // worked out from the cards.
    int32_t mode_point = 0;
    List<Shared<CS_ArenaLabPlayCardData>> selected_card_list;
};

struct CS_CardBaseOfferData : VRL::Record {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
    int32_t card_idn = 0;
    // Each entry names its own `socket_type`, so its place in the list does not tell which socket
    // it fills.
    SharedList<Shared<CS_CardBaseOfferData_Equip>> equipment_list;

    // An id of 0 or less stands for none.
    void AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE socket_type, int32_t equipment_idn, int32_t res_1, int32_t res_2);
    bool IsEqual(const CS_CardBaseOfferData& offer_data) const;
};

struct CS_ArenaLabPlayCardData : CS_CardBaseOfferData {
    ZQD_RECORD;
    uint8_t deck_group_idx = 0;

    // Every socket is taken and every jewel slot filled.
    bool IsSetFullEquips() const;
    // Hides the base `IsEqual` and does not override it, so the static type decides which one
    // runs. Through a CS_CardBaseOfferData reference the base version is called, and that cannot
    // see `deck_group_idx`.
    bool IsEqual(const CS_ArenaLabPlayCardData& card_data) const;
};

struct CS_CardBaseOfferData_Equip : VRL::Record {
    ZQD_RECORD;
    eEQUIP_SOCKET_TYPE socket_type{};
    int32_t equipment_idn = 0;
    SharedList<Shared<CS_EquipmentResourceData>> resource_list;

    // Goes through `OrEmpty`, so a missing list counts as 0 jewels.
    int32_t GetEquipJewelCount() const { return OrEmpty(resource_list).Count(); }
    bool IsSetFullJewels() const;
    bool IsEqual(const CS_CardBaseOfferData_Equip& check_data) const;
};

// What a season lets a deck use, as two lists of offers and one of exclusions. A card is checked
// together with the equipment it carries, so a card that is on offer can still fail because of an
// item in one of its sockets.
struct CS_CardEquipOfferData : VRL::Record {
    ZQD_RECORD;
    SharedList<Shared<CS_CardEquipOfferStaticData>> static_list;
    SharedList<Shared<CS_CardEquipOfferManagedData>> managed_list;
    SharedList<Shared<CS_CardEquipOfferExcludeData>> exclude_list;

    // 0 when the card and all that it carries are on offer.
    int32_t CheckCardValid(const CS_CardBaseOfferData& card_data) const;
    bool _CheckEquipmentValid(const EquipmentInfo& e_info) const;
};

struct CS_CardEquipOfferStaticData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE _type{};
    int32_t level = 0;
    uint8_t enchant = 0;
    List<int32_t> values;
};

// The fields of a static offer plus a filter. The two types are not related by inheritance, so a
// change to the common fields has to be made in both.
struct CS_CardEquipOfferManagedData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE _type{};
    int32_t level = 0;
    uint8_t enchant = 0;
    List<int32_t> values;
    eMANAGE_FILTER_FLAG manage_filter{};
};

// Has no level or enchant, so an entry cannot exclude just one enhancement step of a card or item.
struct CS_CardEquipOfferExcludeData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE _type{};
    List<int32_t> values;
};

struct CS_ArenaLabModeData_PointCard : VRL::Record {
    ZQD_RECORD;
    int32_t max_point = 0;
    List<Shared<CS_ArenaLabMode_PointCard_Data>> data_list;
    eARENALAB_DeckType deck_type{};

    // Also compares the declared points with the cards' sum.
    int32_t CheckValid(int32_t mode_point, const SharedList<Shared<CS_ArenaLabPlayCardData>>& card_list) const;
    // Looks up by grade alone; the caller passes no card type.
    int32_t GradePoint(int32_t grade) const;
};

// One row of the point table. `value` has to be read together with `card_type`, as the same number
// can stand under two types with different points.
struct CS_ArenaLabMode_PointCard_Data : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE card_type{};
    int32_t value = 0;
    int32_t point = 0;
};

struct CS_ArenaLabModeData_DupCard : VRL::Record {
    ZQD_RECORD;
    int32_t max_duplicate = 0;
    bool penalty_once = false;
    List<Shared<CS_ArenaLabMode_DupCard_Data>> data_list;

    int32_t CheckValid(const SharedList<Shared<CS_ArenaLabPlayCardData>>& card_list) const;
};

// Pairs a number of cards with a penalty skill, so the number found in a deck can be matched to a
// row.
struct CS_ArenaLabMode_DupCard_Data : VRL::Record {
    ZQD_RECORD;
    int32_t card_count = 0;
    int32_t penalty_skill_idn = 0;
};

// --- Battle and ranking records ---

struct _P_ArenaLabBattleStartData : VRL::Record {
    ZQD_RECORD;
    int64_t battle_key = 0;
    std::string host_name;
    int16_t port = 0;
    int32_t contentserver_no = 0;
};

struct _P_ArenaLabMyRanking : VRL::Record {
    ZQD_RECORD;
    std::string guild_name;
    std::string guild_emblem;
    int64_t ranking = 0;
    int32_t win_count = 0;
};

// Holds the page number but no total. The number of pages is in the season's `total_ranking_page`.
struct CS_ArenaLabUserPage : VRL::Record {
    ZQD_RECORD;
    int32_t current_page = 0;
    List<Shared<CS_ArenaLabUserRanking>> user_list;
};

struct CS_ArenaLabUserRanking : VRL::Record {
    ZQD_RECORD;
    // Kept apart from `ranking`, so rows that share a ranking can still be told apart.
    int64_t row_idx = 0;
    int64_t ranking = 0;
    std::string user_nickname;
    std::string guild_name;
    std::string guild_emblem;
    int32_t win_count = 0;
};

struct CS_RewardPackListData : VRL::Record {
    ZQD_RECORD;
    std::string pack_box_id;
    uint8_t pack_box_anim_idx = 0;
    uint8_t title_frame_idx = 0;
    SharedList<Shared<CS_RewardPackCardData>> card_pack_reward_list;
    SharedList<Shared<CS_RewardData>> normal_reward_list;
};

struct CS_RewardPackCardData : VRL::Record {
    ZQD_RECORD;
    int32_t card_reward_frame_idx = 0;
    List<Shared<CS_RewardData>> card_reward_list;
};

// --- Season, round and play data ---

struct C2G_ArenaLabDataGet : VRL::Packet {
    ZQD_RECORD;
    eArenaLabDataReqFlag req_flags{};
    int32_t season_idx = 0;
    int32_t round_idx = 0;
};

struct G2C_ArenaLabDataGetAck : VRL::Packet {
    ZQD_RECORD;
    // Flags and records are separate fields, so a set flag does not prove that its record is
    // present. Its bits also differ from those of the request, so the two flag types must not be
    // converted into each other.
    eArenaLabDataResFlag res_flags{};
    Shared<_P_ArenaLabMaintenanceData> maintenance_data;    // nullable
    Shared<CS_ArenaLabSeasonData> season_data;              // nullable
    Shared<CS_ArenaLabRoundData> round_data;                // nullable
    Shared<CS_ArenaLabPlayRoundData> play_round_data;       // nullable
    Shared<CS_ArenaLabPlayRoundData> play_round_data_prev;  // nullable
    Shared<CS_ArenaLabPlayData> play_data;                  // nullable
    SharedList<Shared<CS_ArenaLabBanCardVoteData>> ban_vote_list;
    SharedList<Shared<CS_ArenaLabRoundDataTime>> round_time_list;

    bool HasFlag(eArenaLabDataResFlag flag) const { return HasAnyFlag(res_flags, flag); }
};

// --- Entering, deck and ban votes ---

struct C2G_ArenaLabBanCardVote : VRL::Packet {
    ZQD_RECORD;
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    // A withdrawn card and a new one fit in the same request, so moving a vote from one card to
    // another takes a single packet.
    int32_t cancel_ban_card_idn = 0;
    int32_t ban_card_idn = 0;
};

struct G2C_ArenaLabBanCardVoteAck : VRL::Packet {
    ZQD_RECORD;
    eArenaLabResultType result{};
    List<Shared<CS_ArenaLabVoteBanCard>> vote_card_list;
};

struct C2G_ArenaLabDeckSave : VRL::Packet {
    ZQD_RECORD;
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    int32_t mode_point = 0;
    List<Shared<CS_ArenaLabPlayCardData>> selected_card_list;
};

struct G2C_ArenaLabDeckSaveAck : VRL::Packet {
    ZQD_RECORD;
    eArenaLabResultType result{};
};

struct C2G_ArenaLabEnter : VRL::Packet {
    ZQD_RECORD;
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    // Names the kind of item to pay with, but no amount. The round's `enter_require_item_list`
    // holds the entry requirements.
    eREWARD_TYPE selected_req_item{};
};

struct G2C_ArenaLabEnterAck : VRL::Packet {
    ZQD_RECORD;
    eArenaLabResultType result{};
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    // Count and time correspond to `enter_count` and `last_enter_time` in CS_ArenaLabPlayData,
    // which this answer does not carry as a whole.
    int32_t update_enter_count = 0;
    DateTime update_enter_time;
    bool play_date_reset = false;
    Shared<CS_ArenaLabPlayRoundData> play_round_data;  // nullable
    Shared<CS_RewardApplyData> reward_apply_data;      // nullable
};

// --- Battles ---

struct C2G_ArenaLabBattleSearch : VRL::Packet {
    ZQD_RECORD;
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    uint8_t search_step = 0;
    // Can be null, so a search step may be sent without the deck and its points.
    Shared<_P_ArenaLabBattleSearchBeginData> begin_data;  // nullable
};

struct G2C_ArenaLabBattleSearchAck : VRL::Packet {
    ZQD_RECORD;
    eArenaLabResultType result{};
    Shared<_P_ArenaLabBattleStartData> start_data;  // nullable
};

struct C2G_ArenaLabSearchCancel : VRL::Packet {
    ZQD_RECORD;
    bool is_timeout = false;
};

struct G2C_ArenaLabSearchCancelAck : VRL::Packet {
    ZQD_RECORD;
    // The one field of this answer. There is no result code, so false is all that tells the
    // receiver the search was not cancelled.
    bool cancel_complete = false;
};

// --- Rewards and rankings ---

struct C2G_ArenaLabGetUserRanking : VRL::Packet {
    ZQD_RECORD;
    int32_t request_page = 0;
    int32_t season_idx = 0;
};

// Has no result code either, so a receiver has just the two records, and whether they are null, to
// go by.
struct G2C_ArenaLabGetUserRankingAck : VRL::Packet {
    ZQD_RECORD;
    Shared<_P_ArenaLabMyRanking> my_data;   // nullable
    Shared<CS_ArenaLabUserPage> page_data;  // nullable
};

struct C2G_ArenaLabRoundReward : VRL::Packet {
    ZQD_RECORD;
    int32_t season_idx = 0;
    int32_t round_idx = 0;
    int32_t play_idx = 0;
};

struct G2C_ArenaLabRoundRewardAck : VRL::Packet {
    ZQD_RECORD;
    eArenaLabResultType result{};
    int32_t win_count = 0;
    // Carries frame and animation indexes for the presentation along with its rewards, while
    // `real_reward_list` holds plain rewards.
    Shared<CS_RewardPackListData> reward_pack_list;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

}  // namespace zqd
