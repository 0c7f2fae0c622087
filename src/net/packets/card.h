/*
 * Declares the data that travels for cards: records are the reusable parts, and packets are the
 * messages that carry them. In general a C2G_ request is paired with a G2C_ reply of the same name
 * ending in Ack; attribute changes have no reply, and the collection notice has no request.
 * ZQD_RECORD in each struct goes with a description in card.cpp, which lists the members by name.
 * Numbers, flags and enums start at zero, so a field that was never filled reads as 0, false or
 * the zero enumerator. The deck record is the one with real logic, built on positions that count
 * from 1 and on 0 as the id of no card.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/card_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for cards, decks, card pieces and collections.
namespace zqd {

// --- Card records ---

struct CS_CardDeckData : VRL::Record {
    // The three slots are fixed members, so a deck can't hold a fourth card without a new member,
    // a new description and changes to every check against 3 or 4 below.
    ZQD_RECORD;
    uint8_t deck_idx = 0;
    // May belong to an unnamed deck; use GetDeckName for text that is shown.
    std::string deck_name;
    // 0 means that the slot is unset.
    int32_t card_idn_1 = 0;
    int32_t card_idn_2 = 0;
    int32_t card_idn_3 = 0;

    // Positions count from 1, and 0 is none.
    static bool CheckCorrectCardPosition(uint8_t card_position) { return card_position >= 1 && card_position <= 3; }
    // Defined with the tables, which have the name of an unnamed deck.
    std::string GetDeckName() const;
    // Depends on GetPosition answering 0 for a card that isn't here. The sort key below builds on
    // the same rule: a card at position 2 gets 4 - 2 = 2, and one outside the deck gets 0, so a
    // descending sort puts deck cards first and in slot order.
    bool IsInDeck(int32_t card_idn) const { return GetPosition(card_idn) != 0; }
    // A sort key: 3 for the first position down to 0 for none.
    int32_t IsInDeckSorted(int32_t card_idn) const { return IsInDeck(card_idn) ? 4 - GetPosition(card_idn) : 0; }
    // Collects a fresh list on each call, as IsFull and GetFirstCard do. Where several of these
    // answers are needed, collect once and ask the list.
    bool IsEmpty() const { return CollectCardIDNs().IsEmpty(); }
    // Compares with the fixed 3 slots, not with deck_card_max_count from the config.
    bool IsFull() const { return CollectCardIDNs().Count() == 3; }
    // Has to leave out unset slots. IsEmpty and IsFull only count what it returns, so a list that
    // kept the zeros would always have three entries, making each deck look full.
    List<int32_t> CollectCardIDNs() const;
    int32_t GetCardIDN(uint8_t position) const;
    // Gives 0 for an empty deck, which callers must not take for a card id.
    int32_t GetFirstCard() const { return CollectCardIDNs().AtOr(0); }
    // The reverse of GetCardIDN: this goes from card to position, that one from position to card.
    // Both count from 1, so don't use the result as an array index without subtracting 1.
    uint8_t GetPosition(int32_t card_idn) const;
};

struct CS_CardMakedRecordData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    uint8_t enchant_count = 0;
};

struct CS_CardConfig : VRL::Record {
    ZQD_RECORD;
    uint8_t card_max_view_grade = 0;
    uint8_t card_level_max = 0;
    uint8_t card_enchant_max = 0;
    float card_enchant_mul_normal = 0;
    float card_enchant_mul_racetype = 0;
    float card_enchant_mul_equal = 0;
    float card_increase_power_enchant = 0;
    float card_active_time_base = 0;
    float card_fighting_power_hp_calc = 0;
    float card_fighting_power_atk_calc = 0;
    float card_fighting_power_def_calc = 0;
    float card_extraction_loss_rate = 0;
    // The odd spelling is repeated in the ZQD_FIELD list in card.cpp, so a rename has to be made
    // in both places. The same goes for input_delay_time_secound further down.
    uint8_t eventdungoen_max_deckcount = 0;
    uint8_t min_has_card_count = 0;
    uint8_t deck_card_max_count = 0;
    // The element type is only defined below, so its name must already be declared by an include.
    // Moving this struct above the includes' declarations would not compile.
    SharedList<Shared<CS_CardFilterUpdateData>> filter_update_list;
    eCARD_CONFIG_HAS_FLAGS has_flags{};
    std::string fighting_power_formula;
    uint8_t card_extraction_drop_exp_get_timeout_minutes = 0;
};

struct CS_CardFilterUpdateData : VRL::Record {
    ZQD_RECORD;
    int32_t idn = 0;
    int32_t manage_filter = 0;
    int32_t card_filter = 0;
};

struct CS_CardPieceConfig : VRL::Record {
    ZQD_RECORD;
    int32_t grade = 0;
    // Signed on purpose of the rule in IsEnableSell: a negative price marks a grade that can't be
    // sold, which an unsigned type could not express.
    int32_t sell_price = 0;

    bool IsEnableSell() const;
};

struct CS_CardPieceExtracionConfig : VRL::Record {
    ZQD_RECORD;
    uint8_t cpextraction_ui_version = 0;
    uint8_t cpextraction_max_create_grade = 0;
    uint8_t cpextraction_maintain_hour = 0;
    ePOINT_TYPE cpextraction_point_type{};
    uint8_t cpextraction_point = 0;
    uint8_t cpextraction_inc_point = 0;
    uint8_t cpextraction_only_critical_create_grade = 0;
};

struct CS_CollectionConfig : VRL::Record {
    ZQD_RECORD;
    bool enable = false;
    // A mask, so one value can name several modes: Duel 8 and Raid 32 together are 40. An
    // eBattleMode is a plain number, not a bit, and must be mapped to its bit before it is tested
    // against this.
    eBATTLE_MODE_TYPE un_use_battle_mode{};
};

struct CS_CardDiscussionConfig : VRL::Record {
    ZQD_RECORD;
    uint8_t get_discussion_count_at_time = 0;
    int32_t max_input_character = 0;
    uint8_t input_delay_time_secound = 0;
    std::string public_key;
    std::string discussion_url;
    std::string get_best_discussion_list;
    std::string get_discussion_list;
    std::string write_discussion;
    std::string delete_discussion;
    std::string recommend_discussion;
    std::string detail_discussion;
    eCardDiscussionConfigFlag flags{};

    // Passes the argument on to HasAnyFlag, so a call with several bits asks whether any of them
    // is set, not whether all are.
    bool HasFlag(eCardDiscussionConfigFlag flag) const { return HasAnyFlag(flags, flag); }
};

struct _P_CardExpGameItemUseData : VRL::Record {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t used_count = 0;
};

struct CS_CardExtractionDropExpInfo : VRL::Record {
    ZQD_RECORD;
    eCardExtractionDropExpFlags flags{};
    float drop_rate = 0;
    // Cards can be listed by id here and by grade in the next list; the record holds both side by
    // side.
    SharedList<int32_t> card_idns;
    SharedList<int32_t> card_grades;

    bool HasFlag(eCardExtractionDropExpFlags flag) const { return HasAnyFlag(flags, flag); }
};

struct CS_CardExtractionDropUnEquipCostInfo : VRL::Record {
    ZQD_RECORD;
    eCardExtractionDropExpFlags flags{};
    float drop_equip_cost_rate = 0;
    SharedList<int32_t> card_idns;
    SharedList<int32_t> card_grades;

    bool HasFlag(eCardExtractionDropExpFlags flag) const { return HasAnyFlag(flags, flag); }
};

struct P_CardExtractionPieceData : VRL::Record {
    ZQD_RECORD;
    // The same pairing that G2C_CardExtractionAck holds inline as piece_data and
    // extraction_piece_count, made into a record so that the package reply can list several.
    Shared<CS_CardPieceData> update_piece;
    int32_t extraction_count = 0;
};

struct CS_CardPieceExtractionGuaranteeInfo : VRL::Record {
    ZQD_RECORD;
    int32_t grade = 0;
    // A list despite the singular name, so one entry can cover more than one piece.
    List<int32_t> card_piece_idn;
    int32_t need_value = 0;
    ePOINT_TYPE fee_type{};
    int32_t fee = 0;
    uint8_t create_from_critical_grade = 0;
    bool highlight = false;
};

// --- Card list and decks ---

struct C2G_CardDeckNameChange : VRL::Packet {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
    std::string deck_name;
};

struct G2C_CardDeckNameChangeAck : VRL::Packet {
    ZQD_RECORD;
    std::string error_message;
};

struct C2G_CardDeckReset : VRL::Packet {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
};

struct G2C_CardDeckResetAck : VRL::Packet {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
};

struct C2G_CardDeckSet : VRL::Packet {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
    // Counts from 1 to 3; CS_CardDeckData::CheckCorrectCardPosition tests the range. The default 0
    // is outside it, so this has to be set before sending.
    uint8_t position = 0;
    int32_t card_idn = 0;
    // Starts as false, so a sender that wants to put a card in has to set it.
    bool is_set = false;
};

struct G2C_CardDeckSetAck : VRL::Packet {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
    uint8_t position = 0;
    int32_t card_idn = 0;
};

struct C2G_CardListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_CardListGetAck : VRL::Packet {
    ZQD_RECORD;
    // The four lists are independent: decks refer to cards by id only, so a deck's card has to be
    // looked up in card_data_list.
    List<Shared<CS_CardDeckData>> card_deck_list;
    List<Shared<CS_CardData>> card_data_list;
    List<Shared<CS_CardPieceData>> card_piece_list;
    List<Shared<CS_CardMakedRecordData>> card_maked_list;
};

// --- Levels, enchanting and attributes ---

// Has no reply.
struct C2G_CardAttributeSet : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    eCARD_ATTRIBUTE_FLAG update_attribute{};
};

struct C2G_CardEnchant : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
};

struct G2C_CardEnchantAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_CardData> card_data;
};

struct C2G_CardEnchantAdvance : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    // Uses the short piece record, as the reply does, and not the CS_CardPieceData of the card
    // list.
    List<Shared<CS_CardPieceShortData>> card_piece_list;
};

struct G2C_CardEnchantAdvanceAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t update_gold = 0;
    int32_t update_enchant_exp = 0;
    List<Shared<CS_CardPieceShortData>> update_piece_list;
    Shared<CS_CardData> enchanted_card_data;  // nullable
};

struct C2G_CardExpGameItemUse : VRL::Packet {
    ZQD_RECORD;
    int32_t selected_card_idn = 0;
    List<Shared<_P_CardExpGameItemUseData>> used_item_list;
};

struct G2C_CardExpGameItemUseAck : VRL::Packet {
    ZQD_RECORD;
    List<Shared<CS_GameItemData>> update_list;
    // Check this for null first, and then its account_level_data, which may be null by itself.
    Shared<CS_ExpData> exp_data;  // nullable
};

struct C2G_CardLevelUpGoldInfoGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_CardLevelUpGoldInfoGetAck : VRL::Packet {
    ZQD_RECORD;
};

struct C2G_CardLevelUpPoint : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int16_t current_level = 0;
    // int16_t like current_level, so a larger count must be checked before it is narrowed into
    // this field.
    int16_t levelup_count = 0;
};

struct G2C_CardLevelUpPointAck : VRL::Packet {
    ZQD_RECORD;
    int32_t update_gold = 0;
    Shared<CS_CardData> card_data;
};

// --- Making and extraction ---

struct C2G_CardExtraction : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    SharedList<int32_t> unequip_equipment_list;
};

struct G2C_CardExtractionAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_CardPieceData> piece_data;
    int32_t extraction_piece_count = 0;
    // Stays 0 unless it is filled in, the same value that means no card in a deck.
    int32_t new_key_card_idn = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_PossessedEquipData>> update_equipment_data_list;
    SharedList<Shared<CS_PossessedEquipData>> add_unequip_equipment_data_list;
    SharedList<Shared<CS_EquipmentExpandData>> add_unequip_equipment_expand_data_list;
};

struct C2G_CardExtractionDropExpGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_CardExtractionDropExpGetAck : VRL::Packet {
    ZQD_RECORD;
    // Separate from the lists, so a handler should read it before deciding what to do with what it
    // already holds.
    bool is_reset = false;
    DateTime end_time;
    SharedList<Shared<CS_CardExtractionDropExpInfo>> drop_exp_info_list;
    SharedList<Shared<CS_CardExtractionDropUnEquipCostInfo>> drop_unequip_cost_info_list;
};

struct C2G_CardExtractionPackage : VRL::Packet {
    ZQD_RECORD;
    // Several cards in one request, but still one unequip_equipment_list for all of them, with no
    // link from an equipment id to its card.
    List<int32_t> card_idn_list;
    SharedList<int32_t> unequip_equipment_list;
};

struct G2C_CardExtractionPackageAck : VRL::Packet {
    ZQD_RECORD;
    List<Shared<P_CardExtractionPieceData>> update_piece_list;
    int32_t new_key_card_idn = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_PossessedEquipData>> update_equipment_data_list;
    SharedList<Shared<CS_PossessedEquipData>> add_unequip_equipment_data_list;
    SharedList<Shared<CS_EquipmentExpandData>> add_unequip_equipment_expand_data_list;
};

struct C2G_CardMake : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    eP_CardMakeType make_type{};
};

struct G2C_CardMakeAck : VRL::Packet {
    ZQD_RECORD;
    // Repeats the kind from the request, so the reply can be handled without remembering what was
    // asked.
    eP_CardMakeType make_type{};
    Shared<CS_CardData> card_data;
};

struct C2G_CardPieceExtraction : VRL::Packet {
    ZQD_RECORD;
    List<Shared<CS_CardPieceShortData>> piece_extraction;
};

struct G2C_CardPieceExtractionAck : VRL::Packet {
    ZQD_RECORD;
    // Starts as false, so a reply counts as failed until success is set.
    bool is_success = false;
    // Same element type as remain_piece_list, so the compiler won't notice if the two are swapped.
    SharedList<Shared<CS_CardPieceShortData>> update_piece_list;
    SharedList<Shared<CS_CardPieceShortData>> remain_piece_list;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;           // nullable
    Shared<CS_DailyCountCheckData> daily_count_check_data;  // nullable
};

struct C2G_CardPieceExtractionGuarantee : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_CardPieceExtractionGuaranteeAck : VRL::Packet {
    ZQD_RECORD;
    DateTime refresh_time;
    int32_t refresh_count = 0;
    SharedList<Shared<CS_CardPieceExtractionGuaranteeInfo>> cardpiece_extraction_guarantee_list;
    eCardPieceExtractionGuaranteeFlag flags{};
    Shared<CS_MileagePointSingleData> mileage_data;  // nullable
};

struct C2G_CardPieceExtractionRefresh : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_CardPieceExtractionRefreshAck : VRL::Packet {
    ZQD_RECORD;
    DateTime update_refresh_time;
    int32_t update_refresh_count = 0;
    SharedList<Shared<CS_CardPieceExtractionGuaranteeInfo>> cpextraction_card_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_CardPieceSell : VRL::Packet {
    ZQD_RECORD;
    int32_t cardpiece_idn = 0;
    // A signed number with no check of its own here, so its range is for the code that reads it to
    // enforce.
    int32_t count = 0;
};

struct G2C_CardPieceSellAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_CardPieceShortData> cardpiece_data;
    int32_t update_gold = 0;
};

struct C2G_CardPieceSellPackage : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> cardpiece_idn_list;
};

struct G2C_CardPieceSellPackageAck : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> removed_cardpiece_idn_list;
    int32_t update_gold = 0;
};

// --- Card discussion and collections ---

struct C2G_CardDiscussion : VRL::Packet {
    ZQD_RECORD;
    bool need_carddiscussion_forced = false;
};

struct G2C_CardDiscussionAck : VRL::Packet {
    ZQD_RECORD;
    // Shared, and possibly null even when the request had need_carddiscussion_forced set, as the
    // type promises nothing about that.
    Shared<CS_CardDiscussionConfig> carddiscussion_config;  // nullable
};

// Sent unasked.
struct G2C_CollectionCompleteNotify : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> collection_complete_list;
    Shared<CS_RewardApplyData> apply_data;  // nullable
};

}  // namespace zqd
