/*
 * Gives the shop structs their codec descriptors and holds the record methods too long to sit in
 * the header. Each descriptor names a base and then the struct's own fields, so
 * CS_MileagePointSingleData does not repeat what CS_MileagePointShopData already describes. Packet
 * descriptors add a PID_C2G or PID_G2C identifier, which plain records do not have. Fields are
 * listed in the order the header declares them, and a new field has to be added in both places to
 * be described. The methods share no state: they test a record, copy it or append to its list.
 */
#include "net/packets/shop.h"

#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

// Tells whether the goods offer free draws at all, not whether one is due now: the draws already
// used and the time of the last one are not read, and their fields are in CS_FreeGachaData. Either
// setting alone is enough. A daily maximum of 0 with a cooltime of 3600 gives true, while 0 with 0
// gives false.
bool CS_GachaShopGoods::IsFreeEnable() const {
    // The maximum is unsigned, so nonzero means positive. The cooltime is signed and is tested
    // with > 0, so -1 beside a maximum of 0 gives false.
    return daily_free_max_count != 0 || free_cooltime > 0;
}

// Builds a second record with the copy constructor and clears the descriptions on that one only,
// so this record keeps its own list. description_loop_time is still copied, so a nonzero loop time
// in the result does not mean there are texts to show.
Shared<CS_GachaProductDetailData> CS_GachaProductDetailData::CopyWithoutDescription() const {
    auto copy = MakeShared<CS_GachaProductDetailData>(*this);
    // Leaves a null list rather than an empty one, so readers of the copy must check the pointer
    // before walking it.
    copy->description_list = nullptr;
    return copy;
}

// An alarm without text is never valid, whatever its times say. With text, the answer is that of
// TimeWindow::Contains, which also decides how the two end points count.
bool CS_ItemShopShortAlarmData::IsValid(DateTime curr_time) const {
    return !alarm_text.empty() && TimeWindow{begin_time, end_time}.Contains(curr_time);
}

// A null product is dropped without any sign to the caller. Nothing compares product_idx with the
// entries already present, so adding the same product twice gives two entries.
void CS_ItemShop::AddProduct(const Shared<CS_ItemShopProduct>& product) {
    if (product) product_list.Add(product);
}

// Every descriptor here that lists gacha_type marks it From(81), in records and packets alike, so
// a change to one marker concerns all of them.
ZQD_DESCRIBE_RECORD(CS_FreeGachaData, Record, ZQD_FIELD(gacha_type).From(81), ZQD_FIELD(daily_free_count),
                    ZQD_FIELD(last_free_gacha_time));
ZQD_DESCRIBE_RECORD(CS_GachaShopConfig, Record, ZQD_FIELD(is_reset), ZQD_FIELD(banner_list), ZQD_FIELD(goods_list));
ZQD_DESCRIBE_RECORD(CS_GachaShopBanner, Record, ZQD_FIELD(img_url), ZQD_FIELD(link_url));
// The From values do not rise down the list: 50 stands between two 83s, and 57 and 64 come last.
// Order follows the header, so a field's position says nothing about its From value.
ZQD_DESCRIBE_RECORD(CS_GachaShopGoods, Record, ZQD_FIELD(gacha_type).From(81), ZQD_FIELD(gacha_idn).From(83),
                    ZQD_FIELD(gacha_name), ZQD_FIELD(gacha_icon), ZQD_FIELD(gacha_description), ZQD_FIELD(point_type),
                    ZQD_FIELD(gacha_price), ZQD_FIELD(daily_free_max_count), ZQD_FIELD(free_cooltime),
                    ZQD_FIELD(guaranty_text), ZQD_FIELD(pack_open_effect).From(50), ZQD_FIELD(flags).From(83),
                    ZQD_FIELD(mileage_idn_list).From(57), ZQD_FIELD(added_list).From(64));
// Only what is added to CS_RewardData is listed. mileage_reward needs both markers, since it may
// be null and also has a From value of its own.
ZQD_DESCRIBE_RECORD(CS_GachaProductReward, CS_RewardData, ZQD_FIELD(special_frame_value),
                    ZQD_FIELD(special_effect_value), ZQD_FIELD(special_event_value).From(65),
                    ZQD_FIELD(mileage_reward).Nullable().From(56), ZQD_FIELD(special_backeffect_value).From(65));
ZQD_DESCRIBE_RECORD(CS_GachaProductDetailData, Record, ZQD_FIELD(description_loop_time), ZQD_FIELD(reward_list),
                    ZQD_FIELD(managed_reward_list), ZQD_FIELD(flag_list), ZQD_FIELD(rate_up_list),
                    ZQD_FIELD(description_list));
ZQD_DESCRIBE_RECORD(CS_GachaProductDetailRewardData, Record, ZQD_FIELD(reward_type), ZQD_FIELD(value_list));
ZQD_DESCRIBE_RECORD(CS_GachaProductDetailRewardManageData, Record, ZQD_FIELD(reward_type), ZQD_FIELD(value),
                    ZQD_FIELD(manage_filter), ZQD_FIELD(ignore_idn_list).From(79));
ZQD_DESCRIBE_RECORD(CS_GachaProductDetailFlagData, Record, ZQD_FIELD(reward_type), ZQD_FIELD(flag),
                    ZQD_FIELD(value_list).From(55));
ZQD_DESCRIBE_RECORD(CS_GachaProductDetailRateUpData, Record, ZQD_FIELD(reward_type), ZQD_FIELD(value),
                    ZQD_FIELD(up_value));
// The fields shared with CS_ItemShop carry the same markers in both descriptors: 81 on
// tbl_shop_idn and end_time, 51 on alarm_data_list. Keep the two in step.
ZQD_DESCRIBE_RECORD(CS_ItemShopShortData, Record, ZQD_FIELD(shop_type), ZQD_FIELD(tbl_shop_idn).From(81),
                    ZQD_FIELD(open_time), ZQD_FIELD(close_time), ZQD_FIELD(end_time).From(81), ZQD_FIELD(is_new_open),
                    ZQD_FIELD(alarm_data_list).From(51));
ZQD_DESCRIBE_RECORD(CS_ItemShopShortAlarmData, Record, ZQD_FIELD(alarm_text), ZQD_FIELD(begin_time),
                    ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_ItemShopMainData, Record, ZQD_FIELD(main_icon_name), ZQD_FIELD(main_effect_name),
                    ZQD_FIELD(begin_time), ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_ItemShop, Record, ZQD_FIELD(shop_type), ZQD_FIELD(tbl_shop_idn).From(81), ZQD_FIELD(open_time),
                    ZQD_FIELD(close_time), ZQD_FIELD(end_time).From(81), ZQD_FIELD(refresh_data).Nullable().From(82),
                    ZQD_FIELD(seller_image).From(81), ZQD_FIELD(seller_name),
                    ZQD_FIELD(show_menu_point_type_list).From(44), ZQD_FIELD(shop_version), ZQD_FIELD(product_list),
                    ZQD_FIELD(order_num).From(51), ZQD_FIELD(alarm_data_list).From(51));
// Has no From marker of its own; the field that holds this record, refresh_data in CS_ItemShop,
// already carries From(82).
ZQD_DESCRIBE_RECORD(CS_ItemShopRefreshData, Record, ZQD_FIELD(refresh_count), ZQD_FIELD(refresh_max),
                    ZQD_FIELD(refresh_item));
ZQD_DESCRIBE_RECORD(CS_ItemShopProduct, Record, ZQD_FIELD(product_idx), ZQD_FIELD(product_type),
                    ZQD_FIELD(product_type_custom).From(81), ZQD_FIELD(product_value), ZQD_FIELD(count),
                    ZQD_FIELD(slot_type), ZQD_FIELD(price_point_type).From(50), ZQD_FIELD(price),
                    ZQD_FIELD(is_sold_out), ZQD_FIELD(shop_added_data_list).From(64),
                    ZQD_FIELD(gachashop_good).Nullable().From(81), ZQD_FIELD(buy_data).Nullable().From(82),
                    ZQD_FIELD(icon_image_id).From(81));
// The fields that hold this record, buy_data and both update_buy_data fields, are all Nullable and
// From(82), so the markers sit there and not on the two counters.
ZQD_DESCRIBE_RECORD(CS_ItemShopBuyData, Record, ZQD_FIELD(buy_count), ZQD_FIELD(buy_max));
// tbl_shop_idn is unmarked here, unlike in CS_ItemShop, because the lists made of this record,
// cached_shop_list and closed_list, are themselves From(81).
ZQD_DESCRIBE_RECORD(_P_ItemShopTypeData, Record, ZQD_FIELD(shop_type), ZQD_FIELD(tbl_shop_idn));
ZQD_DESCRIBE_RECORD(_P_ItemShopProductData, Record, ZQD_FIELD(shop_type), ZQD_FIELD(tbl_shop_idn),
                    ZQD_FIELD(product_idx));
// The packet field holding this record is From(81), so update_buy_data still needs its own, higher
// From(82).
ZQD_DESCRIBE_RECORD(_P_ItemShopProductPurchaseData, _P_ItemShopProductData, ZQD_FIELD(result),
                    ZQD_FIELD(update_buy_data).Nullable().From(82));
// The mileage fields are From(54) in G2C_GachaShopInfoGetAck but unmarked here. This record is
// held by itemshop_include_gacha_data, whose From(55) is already the higher value.
ZQD_DESCRIBE_RECORD(_P_ItemShopGachaData, Record, ZQD_FIELD(gacha_shop), ZQD_FIELD(mileage_not_used),
                    ZQD_FIELD(is_mileageshop_reset), ZQD_FIELD(mileage_shop_list));
ZQD_DESCRIBE_RECORD(_P_ItemShopIncludeOrderData, Record, ZQD_FIELD(flag), ZQD_FIELD(order_num));
ZQD_DESCRIBE_RECORD(CS_MileagePointShopData, Record, ZQD_FIELD(mileage_idn), ZQD_FIELD(max_value),
                    ZQD_FIELD(product_list));
ZQD_DESCRIBE_RECORD(CS_MileagePointProductData, CS_RewardData, ZQD_FIELD(show_gacha_tooltip), ZQD_FIELD(idx),
                    ZQD_FIELD(price));
// The base is itself a described record, so the chain runs from here through
// CS_MileagePointShopData to Record.
ZQD_DESCRIBE_RECORD(CS_MileagePointSingleData, CS_MileagePointShopData, ZQD_FIELD(description),
                    ZQD_FIELD(add_data_list));
ZQD_DESCRIBE_RECORD(CS_MileagePointAddData, Record, ZQD_FIELD(reward_type), ZQD_FIELD(reward_value),
                    ZQD_FIELD(add_value));
// The reply marks detail_type and gacha_type with the same 79 and 81, so the markers of request
// and reply have to change together.
ZQD_DESCRIBE_PACKET(C2G_GachaProductDetailGet, Packet, PID_C2G::GachaProductDetailGet, ZQD_FIELD(detail_type).From(79),
                    ZQD_FIELD(gacha_type).From(81), ZQD_FIELD(is_forced));
ZQD_DESCRIBE_PACKET(G2C_GachaProductDetailGetAck, Packet, PID_G2C::GachaProductDetailGetAck,
                    ZQD_FIELD(detail_type).From(79), ZQD_FIELD(gacha_type).From(81), ZQD_FIELD(is_reset),
                    ZQD_FIELD(detail_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GachaShop, Packet, PID_C2G::GachaShop, ZQD_FIELD(gacha_type).From(81),
                    ZQD_FIELD(continue_count).From(50), ZQD_FIELD(item_shop_product_data).Nullable().From(81));
// item_shop_product_purchase_data mirrors item_shop_product_data in the request: both are Nullable
// and From(81).
ZQD_DESCRIBE_PACKET(G2C_GachaShopAck, Packet, PID_G2C::GachaShopAck, ZQD_FIELD(gacha_type).From(81),
                    ZQD_FIELD(continue_count).From(50), ZQD_FIELD(continue_gacha_price),
                    ZQD_FIELD(continue_gacha_discount), ZQD_FIELD(maintenance), ZQD_FIELD(flags).From(64),
                    ZQD_FIELD(update_free_count), ZQD_FIELD(update_last_free_time), ZQD_FIELD(gacha_product_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(result_ui_version).From(50),
                    ZQD_FIELD(result).From(52), ZQD_FIELD(bonus_reward_show_list).From(54),
                    ZQD_FIELD(item_shop_product_purchase_data).Nullable().From(81));
ZQD_DESCRIBE_PACKET(C2G_GachaShopInfoGet, Packet, PID_C2G::GachaShopInfoGet, ZQD_FIELD(need_force));
// The three mileage fields form one group under From(54), so none of them should be given a
// different value alone.
ZQD_DESCRIBE_PACKET(G2C_GachaShopInfoGetAck, Packet, PID_G2C::GachaShopInfoGetAck, ZQD_FIELD(maintenance),
                    ZQD_FIELD(gacha_shop), ZQD_FIELD(mileage_not_used).From(54),
                    ZQD_FIELD(is_mileageshop_reset).From(54), ZQD_FIELD(mileage_shop_list).From(54));
ZQD_DESCRIBE_PACKET(C2G_GachaShopResultClosed, Packet, PID_C2G::GachaShopResultClosed, ZQD_FIELD(gacha_idn));
ZQD_DESCRIBE_PACKET(C2G_ItemShopOpen, Packet, PID_C2G::ItemShopOpen, ZQD_FIELD(cached_shop_list).From(81),
                    ZQD_FIELD(itemshop_include_gacha_forced).From(55));
// The three include fields are From(55), as is itemshop_include_gacha_forced in the request, while
// closed_list pairs with cached_shop_list at From(81).
ZQD_DESCRIBE_PACKET(G2C_ItemShopOpenAck, Packet, PID_G2C::ItemShopOpenAck, ZQD_FIELD(last_check_time),
                    ZQD_FIELD(shop_list), ZQD_FIELD(closed_list).From(81), ZQD_FIELD(itemshop_include_flag).From(55),
                    ZQD_FIELD(itemshop_include_gacha_data).Nullable().From(55),
                    ZQD_FIELD(itemshop_include_order_list).From(55));
ZQD_DESCRIBE_PACKET(G2C_ItemShopOpenNotify, Packet, PID_G2C::ItemShopOpenNotify, ZQD_FIELD(opend_shop_list));
ZQD_DESCRIBE_PACKET(C2G_ItemShopPurchase, Packet, PID_C2G::ItemShopPurchase, ZQD_FIELD(shop_type),
                    ZQD_FIELD(tbl_shop_idn).From(81), ZQD_FIELD(product_idx));
ZQD_DESCRIBE_PACKET(G2C_ItemShopPurchaseAck, Packet, PID_G2C::ItemShopPurchaseAck, ZQD_FIELD(result),
                    ZQD_FIELD(shop_type), ZQD_FIELD(tbl_shop_idn).From(81), ZQD_FIELD(product_idx),
                    ZQD_FIELD(reward_data).Nullable(), ZQD_FIELD(update_buy_data).Nullable().From(82));
ZQD_DESCRIBE_PACKET(C2G_ItemShopRefresh, Packet, PID_C2G::ItemShopRefresh, ZQD_FIELD(shop_type),
                    ZQD_FIELD(tbl_shop_idn).From(81));
ZQD_DESCRIBE_PACKET(G2C_ItemShopRefreshAck, Packet, PID_G2C::ItemShopRefreshAck, ZQD_FIELD(is_closed),
                    ZQD_FIELD(shop_type), ZQD_FIELD(tbl_shop_idn).From(81), ZQD_FIELD(refresh_count),
                    ZQD_FIELD(product_list), ZQD_FIELD(apply_reward_data).Nullable().From(55));
// None of the mileage packets has a From marker, unlike the mileage fields carried inside
// G2C_GachaShopInfoGetAck.
ZQD_DESCRIBE_PACKET(C2G_MileageProductPurchase, Packet, PID_C2G::MileageProductPurchase, ZQD_FIELD(mileage_idn),
                    ZQD_FIELD(product_idx));
ZQD_DESCRIBE_PACKET(G2C_MileageProductPurchaseAck, Packet, PID_G2C::MileageProductPurchaseAck, ZQD_FIELD(mileage_idn),
                    ZQD_FIELD(update_value), ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_MileageShopListGet, Packet, PID_C2G::MileageShopListGet, ZQD_FIELD(is_forced));
ZQD_DESCRIBE_PACKET(G2C_MileageShopListGetAck, Packet, PID_G2C::MileageShopListGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(shop_list));

}  // namespace zqd
