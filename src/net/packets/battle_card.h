/*
 * Defines the records for a card's running battle state and for the shorter or extended forms in
 * which opponents and supporters are passed around. Battle state builds up by inheritance, from
 * hit points through cooldowns, skills and buffs to a client form. Card forms start either from
 * the full CS_CardBaseData or from CS_CardBaseShortData, and each support type adds its owner's
 * details. CS_RuntimeCardSyncData keeps a card's hit points and skill state, and needs `Init`
 * before its other methods give meaningful answers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"

// Records for the forms of a card in and around a battle: opponents, supporters and running state.
namespace zqd {

// --- Battle state ---

struct CS_DeckBuffFuctionData : VRL::Record {
    ZQD_RECORD;
    eFUNCTION_TYPE func_type{};
    // `Parse` gives no record for a value of 0, so a 0 here means that the record was not made by
    // it.
    float func_value = 0;

    // From "function;value"; none for anything else, function None or value 0.
    static Shared<CS_DeckBuffFuctionData> Parse(std::string_view parse_text);
};

struct CS_CardStateSync : VRL::Record {
    ZQD_RECORD;
    uint8_t battle_deck_idx = 0;
    uint8_t card_idx = 0;
    int32_t hp = 0;
    int32_t hp_max = 0;
    int32_t shield = 0;

    // Copies the fields of this type alone, the two indexes included. Called on a
    // CS_CardBattleSync, it updates hit points and shield but leaves cooldowns, skills and buffs
    // as they were.
    void Copy(const CS_CardStateSync& source) { *this = source; }
};

struct CS_CardBattleSync : CS_CardStateSync {
    ZQD_RECORD;
    int32_t fire_defense_buffid = 0;
    float fire_defense_cooltime = 0;
    float fire_defense_remaincooltime = 0;
    float elapse_active_time = 0;
    SharedList<Shared<CS_CardActiveSkillSync>> active_skill_list;
    SharedList<Shared<CS_CardBuffSync>> active_buffs;
    SharedList<Shared<CS_CardFunctionSync>> func_list;
    SharedList<Shared<CS_CardPassiveSkillSync>> passive_skill_list;
    SharedList<Shared<CS_CardActSkillSync>> act_skill_list;
};

// Adds a second buff list beside the inherited `active_buffs`. The entries are of different types,
// so filling one list does not fill the other.
struct CS_CardBattleSyncClient : CS_CardBattleSync {
    ZQD_RECORD;
    int32_t card_idn = 0;
    SharedList<Shared<CS_CardBuffSyncClient>> active_buffs_client;
};

struct CS_CardActiveSkillSync : VRL::Record {
    ZQD_RECORD;
    uint8_t skill_idx = 0;
    float floatValue = 0;
};

struct CS_CardBuffSync : VRL::Record {
    ZQD_RECORD;
    int32_t buff_id = 0;
    eFUNCTION_TYPE func_type{};
    eSKILL_BUFF_TYPE buff_type{};
    float duration = 0;
    float processValue = 0;
};

// Unlike CS_CardBuffSync, this holds no function or buff type. It names the skill and the action
// within it, along with the card that owns the buff.
struct CS_CardBuffSyncClient : VRL::Record {
    ZQD_RECORD;
    uint8_t owner_battledeck_idx = 0;
    uint8_t owner_battlecard_idx = 0;
    int32_t ownerdeck_step = 0;
    int32_t buff_id = 0;
    float duration = 0;
    float processValue = 0;
    int32_t skill_idn = 0;
    uint8_t action_idx = 0;
    float remain_duration = 0;
    float remain_process_time = 0;
    float process_time = 0;
    float dynamic_process_value = 0;
};

struct CS_CardFunctionSync : VRL::Record {
    ZQD_RECORD;
    eFUNCTION_TYPE func_type{};
    float func_value = 0;
};

struct CS_CardPassiveSkillSync : VRL::Record {
    ZQD_RECORD;
    int32_t skill_idn = 0;
    eSkillFromType from_type{};
    SharedList<Shared<CS_CardSkillFunctionSync>> func_list;
};

struct CS_CardActSkillSync : VRL::Record {
    ZQD_RECORD;
    // Kept next to `skill_idn` because the two ids can differ.
    int32_t main_skill_idn = 0;
    int32_t skill_idn = 0;
    float remain_cooltime = 0;
    SharedList<Shared<CS_CardSkillFunctionSync>> func_list;
};

struct CS_CardSkillFunctionSync : VRL::Record {
    ZQD_RECORD;
    uint8_t action_idx = 0;
    bool negative_exec = false;
};

// The initial values are 0, not `kNotSet`, so a record that has not been through `Init` counts as
// a dead card.
struct CS_RuntimeCardSyncData : VRL::Record {
    ZQD_RECORD;
    int32_t runtime_card_hp = 0;
    int32_t runtime_card_max_hp = 0;
    Shared<CS_RuntimeSkillSyncData> skill_sync_data;  // nullable

    // Until the card has fought, both hit-point values are `kNotSet`.
    static constexpr int32_t kNotSet = -1;
    void Init() {
        runtime_card_hp = runtime_card_max_hp = kNotSet;
        skill_sync_data = nullptr;
    }
    // Fills in the maximum once and leaves a known one alone, so a later call with other stats
    // does not change it. The current hit points are not touched: after `Init` and a card with 500
    // hit points, the maximum is 500 and the current value still -1.
    void BattleSet(const CS_CardBaseData& card) {
        if (runtime_card_max_hp == kNotSet) runtime_card_max_hp = card.max_hp;
    }
    // `kNotSet` is tested first because -1 would otherwise fail the comparison and make an unused
    // card count as dead.
    bool IsAlive() const { return runtime_card_hp == kNotSet || runtime_card_hp > 0; }
};

struct CS_RuntimeSkillSyncData : VRL::Record {
    ZQD_RECORD;
    SharedList<Shared<CS_CardPassiveSkillSync>> passive_skill_list;
    SharedList<Shared<CS_CardActSkillSync>> act_skill_list;
};

// --- Card forms ---

struct CS_CardBaseShortData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int16_t level = 0;
    uint8_t enchant = 0;
    int32_t fighting_power = 0;
    int32_t equipment_set_idn = 0;

    // Called on a derived record, such as a friend's card, this replaces the short card fields and
    // keeps the nickname and the other added ones.
    void Set(const CS_CardBaseShortData& s_data) { *this = s_data; }
    // Defined with the tables, which know the set that the card's equipment completes.
    void Set(const CS_CardData& cs_data);
};

struct CS_AttributeCardBaseData : CS_CardBaseData {
    ZQD_RECORD;
    eCARD_ATTRIBUTE_FLAG attribute{};
};

struct CS_MonsterCardData : CS_CardBaseData {
    ZQD_RECORD;
    int32_t stage_step = 0;
    float min_stat = 0;
    eCardSecretValueFlag mob_secret_value{};
};

// --- Support cards ---

struct CS_SupportSelectData : VRL::Record {
    ZQD_RECORD;
    eSUPPORTER_TYPE supporter_type{};
    int64_t supporter_idx = 0;
};

struct CS_SupportCardData : CS_CardBaseData {
    ZQD_RECORD;
    eSUPPORTER_TYPE support_type{};
    std::string nickname;
    int64_t player_idx = 0;
};

struct CS_SupportCardShortData : CS_CardBaseShortData {
    ZQD_RECORD;
    eSUPPORTER_TYPE support_type{};
};

struct CS_AttributeSupportCardData : CS_AttributeCardBaseData {
    ZQD_RECORD;
    eSUPPORTER_TYPE support_type{};
    std::string nickname;
    int64_t player_idx = 0;

    // Neither type derives from the other; they share just CS_CardBaseData and three fields of the
    // same names, so a plain assignment cannot do this.
    static Shared<CS_AttributeSupportCardData> ConvertFrom(const CS_SupportCardData& support_card);
};

struct CS_SupportFriendCardData : CS_CardBaseShortData {
    ZQD_RECORD;
    int64_t friend_idx = 0;
    std::string nickname;
    DateTime last_supported_time;
    // Minutes taken off the waiting time, so a larger value makes the card available sooner.
    int32_t decrease_minutes_supported_time = 0;

    // The timeout is passed in because the record does not store it.
    DateTime GetEnableSupportTime(int32_t support_time_out_minutes) const;
};

struct CS_SupportGMCardData : CS_CardBaseShortData {
    ZQD_RECORD;
    std::string nickname;
    int32_t ad_idn = 0;
};

struct CS_SupportMercenaryCardData : CS_CardBaseShortData {
    ZQD_RECORD;
    int64_t mercenary_idx = 0;
    std::string nickname;
    int32_t price_gold = 0;
};

struct CS_DungeonSupportUpdateData : VRL::Record {
    ZQD_RECORD;
    DateTime last_gm_support_time;
    // Stored with the time it applies to, unlike a friend's timeout, which is an argument of
    // `GetEnableSupportTime`.
    int32_t gm_support_timeout_minutes = 0;
    Shared<CS_FriendshipUpdateData> friendship_data;  // nullable
};

// Carries the two values that `GetEnableSupportTime` reads. A friend's card record has to take
// over both, as the time and the reduction are used together.
struct CS_FriendshipUpdateData : VRL::Record {
    ZQD_RECORD;
    int64_t friend_idx = 0;
    eFRIEND_FRIENDSHIP_TYPE friendship_type{};
    DateTime last_send_time;
    DateTime last_supported_time;
    int32_t decrease_minutes_supported_time = 0;
};

}  // namespace zqd
