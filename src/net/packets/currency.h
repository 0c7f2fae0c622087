/*
 * Declares the data that currency messages carry: records hold the reusable parts, and packets
 * wrap them for one direction of travel. C2G_ packets ask or report, and G2C_ packets answer with
 * an Ack or notify. A recharge configuration arrives inside G2C_PointChargeConfigGetAck and is
 * then queried through its own methods, which go down into its price rows and their count prices.
 * Records refer to one another through Shared before their definitions, so this order relies on
 * forward declarations.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/common_enums.h"
#include "net/packets/currency_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for recharging, buying, mixing and exchanging currencies.
namespace zqd {

// --- Recharge configuration ---

struct CS_PointChargeConfig : VRL::Record {
    // A struct with this line has a matching ZQD_DESCRIBE entry in currency.cpp. A new member has
    // to be added there too if the codec is to handle it.
    ZQD_RECORD;
    ePOINT_TYPE point_type{};
    // Values below 1 switch automatic recharge off, whatever the count is.
    int32_t auto_charge_time = 0;
    // One byte, so at most 255; 0 switches automatic recharge off.
    uint8_t auto_charge_count = 0;
    int32_t charge_multiply_max = 0;
    ePointChargeFlag charge_flags{};
    // May be unset, which is why the lookups go through helpers that accept that. Reordering the
    // rows changes what GetChargePriceData returns for an index.
    SharedList<Shared<CS_PointChargePriceData>> charge_price_list;
    int32_t ad_idn = 0;
    DateTime next_reset_time;

    // HasAnyFlag is satisfied by one common bit. With charge_flags at 2, asking for
    // MenuChargeEnable | AD_CheckMax, which is 3, gives true.
    bool HasFlag(ePointChargeFlag flag) const { return HasAnyFlag(charge_flags, flag); }
    bool IsAutoCharge() const;
    // idx is the position in charge_price_list, counted from 0, and not the price_index of the
    // addition data. An index outside the list gives a null pointer.
    Shared<CS_PointChargePriceData> GetChargePriceData(int32_t idx) const;
    int32_t GetChargePointPrice(ePOINT_TYPE point) const;
    int32_t GetChargeCountPer(ePOINT_TYPE point) const;
};

struct CS_PointChargePriceData : VRL::Record {
    ZQD_RECORD;
    ePOINT_TYPE point_type{};
    int32_t price = 0;
    int32_t charge_count_per = 0;
    // The descriptor uses this same spelling, so the two must be renamed together.
    eDailyCountCheckType charge_plus_dailt_count_checktype{};
    SharedList<Shared<CS_RewardData>> bonus_list;
    // Needs no order and may have gaps, since ChargePlusPrice looks at the entries one by one.
    SharedList<Shared<CS_PointChargePlusData>> charge_plus_list;
    Shared<CS_PointChargePriceAdditonData> addition_data;  // nullable
    SharedList<Shared<CS_ShopAddedData>> shop_added_data_list;

    // A count without an entry costs as much as the largest count; without entries the price cannot be paid.
    int32_t ChargePlusPrice(int32_t calc_count) const;
};

// count is the search key, and price is handed back as it stands, without being multiplied by
// count.
struct CS_PointChargePlusData : VRL::Record {
    ZQD_RECORD;
    int32_t count = 0;
    int32_t price = 0;
};

// Hangs off a price row through addition_data, which may be null, so a row can do without it.
struct CS_PointChargePriceAdditonData : VRL::Record {
    ZQD_RECORD;
    int32_t price_index = 0;
    std::string icon_id;
    int32_t ad_idn = 0;
};

// --- Mixing, exchanges and server rewards ---

struct CS_PointMixConfig : VRL::Record {
    ZQD_RECORD;
    ePOINT_TYPE source_type{};
    int32_t alarm_expire_minutes = 0;
    bool auto_use_enable = false;
    ePointMixDisableContents disasble_contents{};
    // Held directly and not through SharedList, so it can be empty but never unset.
    List<Shared<CS_Point>> mix_target_list;
};

// Travels in the checked_list of C2G_PointMixCheckChanged, with one element for a source currency,
// its check state and the time of that state.
struct _P_PointMixCheckData : VRL::Record {
    ZQD_RECORD;
    ePOINT_TYPE source_type{};
    bool is_checked = false;
    DateTime last_checked_time;
};

// One source, given by type and value, with the rewards it can be exchanged for.
// C2G_ExchangeReward names the same source pair and picks the result by target_type.
struct CS_ExchangeRewardData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE source_type{};
    int32_t source_value = 0;
    List<Shared<CS_RewardData>> exchange_target_reward_list;
};

struct CS_ServerRewardData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    int32_t reward_value = 0;
    int32_t reward_count_min = 0;
    int32_t reward_count_max = 0;
};

// --- Timed recharge and currency updates ---

struct C2G_PointAutoCharge : VRL::Packet {
    ZQD_RECORD;
    ePOINT_TYPE point_type{};
    DateTime last_charge_time;
};

// server_time comes beside last_charge_time, so the elapsed time can be taken from one message:
// 12:05:00 against 12:00:00 is 300 seconds, whatever the local clock says.
struct G2C_PointAutoChargeAck : VRL::Packet {
    ZQD_RECORD;
    DateTime server_time;
    ePOINT_TYPE point_type{};
    int32_t update_point = 0;
    DateTime last_charge_time;
};

struct C2G_PointChargeConfigGet : VRL::Packet {
    ZQD_RECORD;
    ePOINT_TYPE point_type{};
};

struct G2C_PointChargeConfigGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_PointChargeConfig> charge_config;  // nullable
};

// Sent unasked.
struct G2C_PointUpdateNotify : VRL::Packet {
    // Has the fields of G2C_PointAutoChargeAck except server_time.
    ZQD_RECORD;
    ePOINT_TYPE point_type{};
    int32_t update_point = 0;
    DateTime last_charge_time;
};

// --- Buying currencies with gems ---

struct C2G_BlueGemChargeByGem : VRL::Packet {
    ZQD_RECORD;
    ePOINT_TYPE price_type{};
    int32_t multiply = 0;
};

struct G2C_BlueGemChargeByGemAck : VRL::Packet {
    ZQD_RECORD;
    int32_t update_bluegem = 0;
    Shared<CS_RewardApplyData> apply_reward_data;  // nullable
};

// Differs from the blue gem and SP requests by price_idx. multiply starts at 0, so a sender has to
// set it.
struct C2G_GoldChargeByGem : VRL::Packet {
    ZQD_RECORD;
    ePOINT_TYPE price_type{};
    int32_t multiply = 0;
    int32_t price_idx = 0;
};

struct G2C_GoldChargeByGemAck : VRL::Packet {
    ZQD_RECORD;
    int32_t update_gold = 0;
    int32_t get_gold = 0;
    int32_t jackpot_multiply = 0;
    std::string jackpot_text;
    Shared<CS_RewardApplyData> apply_reward_data;  // nullable
};

struct C2G_SPChargeByGem : VRL::Packet {
    ZQD_RECORD;
    ePOINT_TYPE price_type{};
    int32_t multiply = 0;
};

// The two pointers are null independently of each other; test each one before use.
struct G2C_SPChargeByGemAck : VRL::Packet {
    ZQD_RECORD;
    int32_t update_sp = 0;
    DateTime sp_last_charge_time;
    Shared<CS_RewardApplyData> apply_reward_data;           // nullable
    Shared<CS_DailyCountCheckData> daily_count_check_data;  // nullable
};

// --- Currency mixing ---

// Has no reply.
struct C2G_PointMixCheckChanged : VRL::Packet {
    ZQD_RECORD;
    List<Shared<_P_PointMixCheckData>> checked_list;
};

// --- Exchanges and reward lists ---

struct C2G_ExchangeReward : VRL::Packet {
    ZQD_RECORD;
    eREWARD_TYPE source_type{};
    int32_t source_value = 0;
    int32_t exchange_count = 0;
    eREWARD_TYPE target_type{};
};

struct G2C_ExchangeRewardAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_ExchangeRewardInfoGet : VRL::Packet {
    ZQD_RECORD;
    bool is_forced = false;
};

// is_reset stands apart from the list, so a reader can see a reset even when the list is empty.
struct G2C_ExchangeRewardInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    SharedList<Shared<CS_ExchangeRewardData>> exchange_info_list;
};

// Sent unasked.
struct G2C_RewardApplyNotify : VRL::Packet {
    ZQD_RECORD;
    eRewardApplyNotifyType notify_type{};
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_ServerRewardListGet : VRL::Packet {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    int32_t reward_value = 0;
};

// Repeats the type and value of the request, so the list can be matched to the question that was
// asked.
struct G2C_ServerRewardListGetAck : VRL::Packet {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    int32_t reward_value = 0;
    SharedList<Shared<CS_ServerRewardData>> reward_list;
};

}  // namespace zqd
