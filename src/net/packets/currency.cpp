/*
 * Answers price and recharge questions from a recharge configuration and gives the codec a field
 * list for each currency struct. A lookup starts at CS_PointChargeConfig, which hands out a price
 * row by position or reads one value from the row of a given currency; the row then turns a
 * purchase count into a price. The lookups are const, keep no state and answer a missing row with
 * a fallback value. The descriptors name the members in declaration order, with Nullable on
 * pointers that may be null and a From number on some members.
 */
#include "net/packets/currency.h"

#include <limits>

#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"

namespace zqd {

// Both halves must hold: a time of 300 with a count of 0 gives false, and so does a count of 5
// with a time of 0. The time is signed, so the >= 1 test also turns negative values into "off".
bool CS_PointChargeConfig::IsAutoCharge() const {
    return auto_charge_time >= 1 && auto_charge_count != 0;
}

Shared<CS_PointChargePriceData> CS_PointChargeConfig::GetChargePriceData(int32_t idx) const {
    // OrEmpty stands in for an unset list, so the dereference on the next line is reached only
    // when the list exists and holds idx.
    if (!OrEmpty(charge_price_list).HasIndex(idx)) return nullptr;
    return (*charge_price_list)[idx];
}

// Searches by currency, not by position. A result of 0 means either that no row matches or that
// the matching row costs 0; a caller that must tell these apart needs the row itself.
int32_t CS_PointChargeConfig::GetChargePointPrice(ePOINT_TYPE point) const {
    const auto row = FirstWith(charge_price_list, &CS_PointChargePriceData::point_type, point);
    return row ? row->price : 0;
}

// Uses the same search as GetChargePointPrice, so both values come from the same row. Test the
// result for 0 before dividing by it, because a currency without a row yields 0.
int32_t CS_PointChargeConfig::GetChargeCountPer(ePOINT_TYPE point) const {
    const auto row = FirstWith(charge_price_list, &CS_PointChargePriceData::point_type, point);
    return row ? row->charge_count_per : 0;
}

// One pass serves both the exact match and the fallback, so the list needs no sorting. With
// count/price entries 1/10, 3/30 and 2/20, a count of 2 gives 20, while 7 gives 30. A count of 0
// also gives 30, because gaps below the largest count use the same fallback.
int32_t CS_PointChargePriceData::ChargePlusPrice(int32_t calc_count) const {
    Shared<CS_PointChargePlusData> largest;
    for (const auto& entry : OrEmpty(charge_plus_list)) {
        if (entry->count == calc_count) return entry->price;
        // The strict comparison keeps the earlier entry when two share the largest count, which
        // agrees with the exact match above, where the first hit returns.
        if (!largest || entry->count > largest->count) largest = entry;
    }
    // The maximum works for comparing against a balance. Adding to it or multiplying it would
    // overflow int32_t.
    return largest ? largest->price : std::numeric_limits<int32_t>::max();
}

// The From numbers do not rise along the list: 30, 55, 50, 59, 65. Position follows the struct and
// not the number, so do not sort the fields by it.
ZQD_DESCRIBE_RECORD(CS_PointChargeConfig, Record, ZQD_FIELD(point_type), ZQD_FIELD(auto_charge_time),
                    ZQD_FIELD(auto_charge_count), ZQD_FIELD(charge_multiply_max).From(30),
                    ZQD_FIELD(charge_flags).From(55), ZQD_FIELD(charge_price_list).From(50), ZQD_FIELD(ad_idn).From(59),
                    ZQD_FIELD(next_reset_time).From(65));
// The field marked From(95) stands before those marked 55 and 56, as in the struct. addition_data
// carries both marks, since a null pointer is allowed in addition to its From number.
ZQD_DESCRIBE_RECORD(CS_PointChargePriceData, Record, ZQD_FIELD(point_type), ZQD_FIELD(price),
                    ZQD_FIELD(charge_count_per), ZQD_FIELD(charge_plus_dailt_count_checktype).From(95),
                    ZQD_FIELD(bonus_list).From(55), ZQD_FIELD(charge_plus_list).From(56),
                    ZQD_FIELD(addition_data).Nullable().From(59), ZQD_FIELD(shop_added_data_list).From(64));
// These are the pairs that ChargePlusPrice searches by count.
ZQD_DESCRIBE_RECORD(CS_PointChargePlusData, Record, ZQD_FIELD(count), ZQD_FIELD(price));
ZQD_DESCRIBE_RECORD(CS_PointChargePriceAdditonData, Record, ZQD_FIELD(price_index), ZQD_FIELD(icon_id),
                    ZQD_FIELD(ad_idn));
// The spelling of disasble_contents is that of the member; a rename has to change both places.
ZQD_DESCRIBE_RECORD(CS_PointMixConfig, Record, ZQD_FIELD(source_type), ZQD_FIELD(alarm_expire_minutes),
                    ZQD_FIELD(auto_use_enable), ZQD_FIELD(disasble_contents), ZQD_FIELD(mix_target_list));
ZQD_DESCRIBE_RECORD(_P_PointMixCheckData, Record, ZQD_FIELD(source_type), ZQD_FIELD(is_checked),
                    ZQD_FIELD(last_checked_time));
ZQD_DESCRIBE_RECORD(CS_ExchangeRewardData, Record, ZQD_FIELD(source_type), ZQD_FIELD(source_value),
                    ZQD_FIELD(exchange_target_reward_list));
ZQD_DESCRIBE_RECORD(CS_ServerRewardData, Record, ZQD_FIELD(reward_type), ZQD_FIELD(reward_value),
                    ZQD_FIELD(reward_count_min), ZQD_FIELD(reward_count_max));
// A packet descriptor also takes an id. Requests take theirs from PID_C2G and messages of the
// other direction from PID_G2C, under the struct's name without its prefix.
ZQD_DESCRIBE_PACKET(C2G_PointAutoCharge, Packet, PID_C2G::PointAutoCharge, ZQD_FIELD(point_type),
                    ZQD_FIELD(last_charge_time));
ZQD_DESCRIBE_PACKET(G2C_PointAutoChargeAck, Packet, PID_G2C::PointAutoChargeAck, ZQD_FIELD(server_time),
                    ZQD_FIELD(point_type), ZQD_FIELD(update_point), ZQD_FIELD(last_charge_time));
ZQD_DESCRIBE_PACKET(C2G_PointChargeConfigGet, Packet, PID_C2G::PointChargeConfigGet, ZQD_FIELD(point_type));
// charge_config may be null, so test it before calling the lookups on it.
ZQD_DESCRIBE_PACKET(G2C_PointChargeConfigGetAck, Packet, PID_G2C::PointChargeConfigGetAck,
                    ZQD_FIELD(charge_config).Nullable());
ZQD_DESCRIBE_PACKET(G2C_PointUpdateNotify, Packet, PID_G2C::PointUpdateNotify, ZQD_FIELD(point_type),
                    ZQD_FIELD(update_point), ZQD_FIELD(last_charge_time));
ZQD_DESCRIBE_PACKET(C2G_BlueGemChargeByGem, Packet, PID_C2G::BlueGemChargeByGem, ZQD_FIELD(price_type),
                    ZQD_FIELD(multiply));
ZQD_DESCRIBE_PACKET(G2C_BlueGemChargeByGemAck, Packet, PID_G2C::BlueGemChargeByGemAck, ZQD_FIELD(update_bluegem),
                    ZQD_FIELD(apply_reward_data).Nullable().From(55));
// The leading field has a From number while multiply behind it has none, so the marked fields are
// not simply a tail added to the unmarked ones.
ZQD_DESCRIBE_PACKET(C2G_GoldChargeByGem, Packet, PID_C2G::GoldChargeByGem, ZQD_FIELD(price_type).From(50),
                    ZQD_FIELD(multiply), ZQD_FIELD(price_idx).From(55));
// The reward pointer is called apply_reward_data in the three gem purchase replies but
// reward_apply_data in the exchange and notify packets.
ZQD_DESCRIBE_PACKET(G2C_GoldChargeByGemAck, Packet, PID_G2C::GoldChargeByGemAck, ZQD_FIELD(update_gold),
                    ZQD_FIELD(get_gold), ZQD_FIELD(jackpot_multiply), ZQD_FIELD(jackpot_text),
                    ZQD_FIELD(apply_reward_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_SPChargeByGem, Packet, PID_C2G::SPChargeByGem, ZQD_FIELD(price_type).From(50),
                    ZQD_FIELD(multiply));
// daily_count_check_data shares From(56) with charge_plus_list of CS_PointChargePriceData.
ZQD_DESCRIBE_PACKET(G2C_SPChargeByGemAck, Packet, PID_G2C::SPChargeByGemAck, ZQD_FIELD(update_sp),
                    ZQD_FIELD(sp_last_charge_time), ZQD_FIELD(apply_reward_data).Nullable().From(55),
                    ZQD_FIELD(daily_count_check_data).Nullable().From(56));
ZQD_DESCRIBE_PACKET(C2G_PointMixCheckChanged, Packet, PID_C2G::PointMixCheckChanged, ZQD_FIELD(checked_list));
ZQD_DESCRIBE_PACKET(C2G_ExchangeReward, Packet, PID_C2G::ExchangeReward, ZQD_FIELD(source_type),
                    ZQD_FIELD(source_value), ZQD_FIELD(exchange_count), ZQD_FIELD(target_type));
ZQD_DESCRIBE_PACKET(G2C_ExchangeRewardAck, Packet, PID_G2C::ExchangeRewardAck, ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_ExchangeRewardInfoGet, Packet, PID_C2G::ExchangeRewardInfoGet, ZQD_FIELD(is_forced));
ZQD_DESCRIBE_PACKET(G2C_ExchangeRewardInfoGetAck, Packet, PID_G2C::ExchangeRewardInfoGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(exchange_info_list));
// notify_type is the first field yet the only one here with a From number; its member default is
// the enum's zero value.
ZQD_DESCRIBE_PACKET(G2C_RewardApplyNotify, Packet, PID_G2C::RewardApplyNotify, ZQD_FIELD(notify_type).From(73),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_ServerRewardListGet, Packet, PID_C2G::ServerRewardListGet, ZQD_FIELD(reward_type),
                    ZQD_FIELD(reward_value));
ZQD_DESCRIBE_PACKET(G2C_ServerRewardListGetAck, Packet, PID_G2C::ServerRewardListGetAck, ZQD_FIELD(reward_type),
                    ZQD_FIELD(reward_value), ZQD_FIELD(reward_list));

}  // namespace zqd
