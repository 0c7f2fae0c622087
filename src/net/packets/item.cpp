/*
 * Describes the item packets and records field by field and answers whether a mix event is open at
 * a given time. Each description names the struct, its base, for packets also an id from PID_C2G
 * or PID_G2C, and then the members in the order the header declares them. A member added to a
 * struct needs an entry here as well, or its description leaves it out. The Nullable() marks
 * belong to the Shared pointers that may be empty, and From() marks certain fields with a number.
 * Both availability checks hand their times to TimeWindow.
 */
#include "net/packets/item.h"

#include "net/codec/describe.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

// Looks at the event's own window only and not at open_time_list, so an item with its own opening
// times needs a second check on its entry. How the exact begin and end moments count is settled in
// TimeWindow::Contains, for both checks alike.
bool CS_ItemMixEventData::IsAvailable(DateTime now) const {
    return TimeWindow{begin_time, end_time}.Contains(now);
}

// Covers one entry of an event's open_time_list and knows nothing of the event around it, so a
// true result here does not mean that the event itself is open.
bool CS_ItemMixEventOpenTimeData::IsAvaliable(DateTime now) const {
    return TimeWindow{begin_time, end_time}.Contains(now);
}

ZQD_DESCRIBE_RECORD(CS_UseItemBagData, Record, ZQD_FIELD(useitem_idn_1), ZQD_FIELD(useitem_idn_2),
                    ZQD_FIELD(useitem_idn_3), ZQD_FIELD(useitem_idn_4));
ZQD_DESCRIBE_RECORD(CS_GameItemUsedData, Record, ZQD_FIELD(item_idx), ZQD_FIELD(item_idn), ZQD_FIELD(used_time),
                    ZQD_FIELD(expire_time));
ZQD_DESCRIBE_RECORD(CS_ItemMixData, Record, ZQD_FIELD(mix_idn), ZQD_FIELD(mix_count), ZQD_FIELD(last_mix_time));
ZQD_DESCRIBE_RECORD(_P_GameItemOpenData, Record, ZQD_FIELD(item_idn), ZQD_FIELD(count));
// Names CS_RewardData as its base, matching the struct's inheritance, and so lists only the one
// field it adds. The other records here name Record directly.
ZQD_DESCRIBE_RECORD(CS_GiftBoxRewardData, CS_RewardData, ZQD_FIELD(reward_idx));
// open_time_list is the only field of this record with a From() mark, and it stands after the
// unmarked ones.
ZQD_DESCRIBE_RECORD(CS_ItemMixEventData, Record, ZQD_FIELD(mix_category_idn), ZQD_FIELD(begin_time),
                    ZQD_FIELD(end_time), ZQD_FIELD(open_time_list).From(89));
ZQD_DESCRIBE_RECORD(CS_ItemMixEventOpenTimeData, Record, ZQD_FIELD(mix_item_idn), ZQD_FIELD(begin_time),
                    ZQD_FIELD(end_time));
ZQD_DESCRIBE_PACKET(C2G_UseItemBagPosition, Packet, PID_C2G::UseItemBagPosition, ZQD_FIELD(useitem_idn),
                    ZQD_FIELD(position));
ZQD_DESCRIBE_PACKET(G2C_UseItemBagPositionAck, Packet, PID_G2C::UseItemBagPositionAck, ZQD_FIELD(useitem_idn),
                    ZQD_FIELD(update_position));
ZQD_DESCRIBE_PACKET(C2G_UseItemSell, Packet, PID_C2G::UseItemSell, ZQD_FIELD(useitem_idn), ZQD_FIELD(count));
ZQD_DESCRIBE_PACKET(G2C_UseItemSellAck, Packet, PID_G2C::UseItemSellAck, ZQD_FIELD(useitem_idn),
                    ZQD_FIELD(useitem_count), ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_UseItemSellPackage, Packet, PID_C2G::UseItemSellPackage, ZQD_FIELD(useitem_idn_list));
ZQD_DESCRIBE_PACKET(G2C_UseItemSellPackageAck, Packet, PID_G2C::UseItemSellPackageAck,
                    ZQD_FIELD(removed_useitem_idn_list), ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_UseItemUse, Packet, PID_C2G::UseItemUse, ZQD_FIELD(useitem_idn));
ZQD_DESCRIBE_PACKET(G2C_UseItemUseAck, Packet, PID_G2C::UseItemUseAck, ZQD_FIELD(useitem_idn), ZQD_FIELD(update_count));
ZQD_DESCRIBE_PACKET(C2G_GameItemOpen, Packet, PID_C2G::GameItemOpen, ZQD_FIELD(open_list));
// reward_apply_data is Nullable() because the pointer may be empty, whereas the two lists show
// having nothing by being empty.
ZQD_DESCRIBE_PACKET(G2C_GameItemOpenAck, Packet, PID_G2C::GameItemOpenAck, ZQD_FIELD(update_list),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GameItemSell, Packet, PID_C2G::GameItemSell, ZQD_FIELD(item_idn), ZQD_FIELD(count));
ZQD_DESCRIBE_PACKET(G2C_GameItemSellAck, Packet, PID_G2C::GameItemSellAck, ZQD_FIELD(item_idn), ZQD_FIELD(item_count),
                    ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_GameItemSellPackage, Packet, PID_C2G::GameItemSellPackage, ZQD_FIELD(item_idn_list));
ZQD_DESCRIBE_PACKET(G2C_GameItemSellPackageAck, Packet, PID_G2C::GameItemSellPackageAck,
                    ZQD_FIELD(removed_item_idn_list), ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_GameItemUsed, Packet, PID_C2G::GameItemUsed, ZQD_FIELD(item_idn), ZQD_FIELD(selected_card_idn),
                    ZQD_FIELD(used_count).From(47));
// used_data_list carries the same From(47) as used_count in the request above, so the two marks
// should be changed together.
ZQD_DESCRIBE_PACKET(G2C_GameItemUsedAck, Packet, PID_G2C::GameItemUsedAck, ZQD_FIELD(item_idn), ZQD_FIELD(update_count),
                    ZQD_FIELD(exp_data).Nullable(), ZQD_FIELD(exp_card_only), ZQD_FIELD(used_data_list).From(47));
ZQD_DESCRIBE_PACKET(C2G_GiftBoxRewardListGet, Packet, PID_C2G::GiftBoxRewardListGet, ZQD_FIELD(gameitem_idn));
ZQD_DESCRIBE_PACKET(G2C_GiftBoxRewardListGetAck, Packet, PID_G2C::GiftBoxRewardListGetAck, ZQD_FIELD(gameitem_idn),
                    ZQD_FIELD(select_max), ZQD_FIELD(giftbox_reward_list));
ZQD_DESCRIBE_PACKET(C2G_GiftBoxSelectOpen, Packet, PID_C2G::GiftBoxSelectOpen, ZQD_FIELD(gameitem_idn),
                    ZQD_FIELD(selected_reward_list));
ZQD_DESCRIBE_PACKET(G2C_GiftBoxSelectOpenAck, Packet, PID_G2C::GiftBoxSelectOpenAck, ZQD_FIELD(gameitem_idn),
                    ZQD_FIELD(update_count), ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_ItemMixEventGet, Packet, PID_C2G::ItemMixEventGet, ZQD_FIELD(need_forced));
ZQD_DESCRIBE_PACKET(G2C_ItemMixEventGetAck, Packet, PID_G2C::ItemMixEventGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(event_list), ZQD_FIELD(show_reward_name).From(51));
ZQD_DESCRIBE_PACKET(C2G_ItemMixExecute, Packet, PID_C2G::ItemMixExecute, ZQD_FIELD(mix_idn));
// Both pointers are marked Nullable(), so the result can be sent without mix data or applied
// rewards.
ZQD_DESCRIBE_PACKET(G2C_ItemMixExecuteAck, Packet, PID_G2C::ItemMixExecuteAck, ZQD_FIELD(result), ZQD_FIELD(mix_idn),
                    ZQD_FIELD(update_mix_data).Nullable(), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());

}  // namespace zqd
