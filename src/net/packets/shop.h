/*
 * Declares the data exchanged for draws, shop purchases and mileage purchases as plain structs
 * with public fields and default values. Records nest through Shared pointers and lists, and
 * packets combine them, mostly as a C2G_ request with a G2C_ reply whose name ends in Ack. Replies
 * often repeat the keys of their request, so a receiver can tell which shop or product is meant
 * from the reply alone. Several structs are named in a field before their definition, so they must
 * already be declared by an included header. A field commented as nullable has the Nullable marker
 * in its descriptor, and the two have to agree.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"
#include "net/packets/shop_enums.h"

// Packets and records for the gacha, the item shops and the mileage shops.
namespace zqd {

// --- Gacha records ---

struct CS_FreeGachaData : VRL::Record {
    ZQD_RECORD;
    int32_t gacha_type = 0;
    // The draw reply has a uint8_t counterpart, update_free_count, so taking its value over into
    // this wider field loses nothing.
    int32_t daily_free_count = 0;
    DateTime last_free_gacha_time;
};

struct CS_GachaShopConfig : VRL::Record {
    ZQD_RECORD;
    bool is_reset = false;
    SharedList<Shared<CS_GachaShopBanner>> banner_list;
    SharedList<Shared<CS_GachaShopGoods>> goods_list;
};

struct CS_GachaShopBanner : VRL::Record {
    ZQD_RECORD;
    std::string img_url;
    std::string link_url;
};

// Describes what is on offer, with price, free-draw settings and flags. The free draws already
// used are not recorded here but in CS_FreeGachaData, so the same goods record can stay unchanged
// from draw to draw.
struct CS_GachaShopGoods : VRL::Record {
    ZQD_RECORD;
    int32_t gacha_type = 0;
    int32_t gacha_idn = 0;
    std::string gacha_name;
    std::string gacha_icon;
    std::string gacha_description;
    ePOINT_TYPE point_type{};
    int32_t gacha_price = 0;
    // Zero switches off only this half of the test in IsFreeEnable; a positive free_cooltime still
    // makes the goods count as free.
    uint8_t daily_free_max_count = 0;
    int32_t free_cooltime = 0;
    std::string guaranty_text;
    std::string pack_open_effect;
    eGachaShopGoodsFlag flags{};
    SharedList<int32_t> mileage_idn_list;
    SharedList<Shared<CS_ShopAddedData>> added_list;

    bool HasFlag(eGachaShopGoodsFlag flag) const { return HasAnyFlag(flags, flag); }
    bool IsFreeEnable() const;
};

// Extends CS_RewardData, so a drawn item can be handled wherever a plain reward is accepted, with
// the special_ values added on top.
struct CS_GachaProductReward : CS_RewardData {
    ZQD_RECORD;
    uint8_t special_frame_value = 0;
    uint8_t special_effect_value = 0;
    eGachaEventValueFlag special_event_value{};
    // Typed as the base record, so this second reward has none of the special_ values and cannot
    // hold a further mileage reward through this type.
    Shared<CS_RewardData> mileage_reward;  // nullable
    uint8_t special_backeffect_value = 0;

    bool HasEventFlag(eGachaEventValueFlag flag) const { return HasAnyFlag(special_event_value, flag); }
};

struct CS_GachaProductDetailData : VRL::Record {
    ZQD_RECORD;
    uint8_t description_loop_time = 0;
    SharedList<Shared<CS_GachaProductDetailRewardData>> reward_list;
    SharedList<Shared<CS_GachaProductDetailRewardManageData>> managed_reward_list;
    SharedList<Shared<CS_GachaProductDetailFlagData>> flag_list;
    SharedList<Shared<CS_GachaProductDetailRateUpData>> rate_up_list;
    // Null in a record made by CopyWithoutDescription, so check it before use.
    SharedList<std::string> description_list;

    // Returns a new object and leaves this one unchanged.
    Shared<CS_GachaProductDetailData> CopyWithoutDescription() const;
};

struct CS_GachaProductDetailRewardData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    // Held by value, so it may be empty but has no null state, unlike the SharedList members
    // around it.
    List<int32_t> value_list;
};

struct CS_GachaProductDetailRewardManageData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    int32_t value = 0;
    eMANAGE_FILTER_FLAG manage_filter{};
    SharedList<int32_t> ignore_idn_list;
};

struct CS_GachaProductDetailFlagData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    eGachaProductDetailFlagType flag{};
    List<int32_t> value_list;
};

struct CS_GachaProductDetailRateUpData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    int32_t value = 0;
    float up_value = 0;
};

// --- Item-shop records ---

struct CS_ItemShopShortData : VRL::Record {
    ZQD_RECORD;
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
    // These times are not checked against each other in this struct, so code that reads them
    // cannot take their order for granted.
    DateTime open_time;
    DateTime close_time;
    DateTime end_time;
    bool is_new_open = false;
    // The entries hold their own time windows, so one shop can have several alarms, each tested
    // separately with IsValid.
    SharedList<Shared<CS_ItemShopShortAlarmData>> alarm_data_list;
};

struct CS_ItemShopShortAlarmData : VRL::Record {
    ZQD_RECORD;
    std::string alarm_text;
    DateTime begin_time;
    DateTime end_time;

    // The caller passes the time in, so one value can be used for a whole list and every alarm is
    // judged at the same moment.
    bool IsValid(DateTime curr_time) const;
};

struct CS_ItemShopMainData : VRL::Record {
    ZQD_RECORD;
    std::string main_icon_name;
    std::string main_effect_name;
    DateTime begin_time;
    DateTime end_time;
};

// The full form of a shop, with its products and seller. It has most of the fields of
// CS_ItemShopShortData but does not derive from it, so a change to a common field must be made in
// both structs.
struct CS_ItemShop : VRL::Record {
    ZQD_RECORD;
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
    DateTime open_time;
    DateTime close_time;
    DateTime end_time;
    // A null pointer has to be ruled out before the counters inside are read.
    Shared<CS_ItemShopRefreshData> refresh_data;  // nullable
    std::string seller_image;
    std::string seller_name;
    SharedList<ePOINT_TYPE> show_menu_point_type_list;
    int32_t shop_version = 0;
    // A list by value, so AddProduct can append to a freshly built shop without creating the list
    // first.
    List<Shared<CS_ItemShopProduct>> product_list;
    uint8_t order_num = 0;
    SharedList<Shared<CS_ItemShopShortAlarmData>> alarm_data_list;

    void AddProduct(const Shared<CS_ItemShopProduct>& product);
};

struct CS_ItemShopRefreshData : VRL::Record {
    ZQD_RECORD;
    int32_t refresh_count = 0;
    int32_t refresh_max = 0;
    // Unlike refresh_data itself, this pointer is not marked as nullable, so set it whenever a
    // CS_ItemShopRefreshData is built.
    Shared<CS_RewardData> refresh_item;
};

struct CS_ItemShopProduct : VRL::Record {
    ZQD_RECORD;
    int32_t product_idx = 0;
    eREWARD_TYPE product_type{};
    eITEM_SHOP_PRODUCT_CUSTOM_TYPE product_type_custom{};
    int32_t product_value = 0;
    int32_t count = 0;
    eITEM_SHOP_SLOT_TYPE slot_type{};
    ePOINT_TYPE price_point_type{};
    int32_t price = 0;
    // Stored on its own and not worked out from the counters in buy_data, so code that updates
    // those counters has to update this flag too.
    bool is_sold_out = false;
    SharedList<Shared<CS_ShopAddedData>> shop_added_data_list;
    Shared<CS_GachaShopGoods> gachashop_good;  // nullable
    // Purchase replies carry the same record type as update_buy_data, which can be null there as
    // well; check it before replacing this pointer.
    Shared<CS_ItemShopBuyData> buy_data;       // nullable
    std::string icon_image_id;
};

struct CS_ItemShopBuyData : VRL::Record {
    ZQD_RECORD;
    int32_t buy_count = 0;
    // Nothing here keeps buy_count at or below this value, so check before subtracting: a count of
    // 5 with a maximum of 3 would give -2 left.
    int32_t buy_max = 0;
};

struct _P_ItemShopTypeData : VRL::Record {
    ZQD_RECORD;
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
};

// Names one product by shop type, shop and index, the same three keys that C2G_ItemShopPurchase
// sends. product_idx alone does not say which shop is meant.
struct _P_ItemShopProductData : VRL::Record {
    ZQD_RECORD;
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
    int32_t product_idx = 0;
};

// Inherits the three product keys, so the outcome of a purchase arrives together with the product
// it belongs to.
struct _P_ItemShopProductPurchaseData : _P_ItemShopProductData {
    ZQD_RECORD;
    // The empty initialiser gives 0, which is Success, so a record whose result was never set
    // reads as a successful purchase. Set it explicitly.
    eItemShopPurchaseResult result{};
    Shared<CS_ItemShopBuyData> update_buy_data;  // nullable
};

// Holds the same gacha and mileage fields as G2C_GachaShopInfoGetAck without maintenance, so that
// they can be sent within the reply to opening the item shops.
struct _P_ItemShopGachaData : VRL::Record {
    ZQD_RECORD;
    Shared<CS_GachaShopConfig> gacha_shop;
    bool mileage_not_used = false;
    bool is_mileageshop_reset = false;
    SharedList<Shared<CS_MileagePointShopData>> mileage_shop_list;
};

struct _P_ItemShopIncludeOrderData : VRL::Record {
    ZQD_RECORD;
    // Pairs one include flag with a position. The list in G2C_ItemShopOpenAck can thus give Gacha
    // and Gold different order numbers.
    eItemShopIncludeFlag flag{};
    uint8_t order_num = 0;
};

// --- Mileage records ---

struct CS_MileagePointShopData : VRL::Record {
    ZQD_RECORD;
    int32_t mileage_idn = 0;
    int32_t max_value = 0;
    List<Shared<CS_MileagePointProductData>> product_list;
};

// A product is itself a reward: what is received sits in the CS_RewardData base, and this struct
// adds the index and the price.
struct CS_MileagePointProductData : CS_RewardData {
    ZQD_RECORD;
    bool show_gacha_tooltip = false;
    int32_t idx = 0;
    int32_t price = 0;
};

// Can be used as a CS_MileagePointShopData. Copying it into an object of that type by value would
// cut off the description and the added data.
struct CS_MileagePointSingleData : CS_MileagePointShopData {
    ZQD_RECORD;
    std::string description;
    SharedList<Shared<CS_MileagePointAddData>> add_data_list;
};

struct CS_MileagePointAddData : VRL::Record {
    ZQD_RECORD;
    eREWARD_TYPE reward_type{};
    int32_t reward_value = 0;
    int32_t add_value = 0;
};

// --- Gacha shop ---

struct C2G_GachaProductDetailGet : VRL::Packet {
    ZQD_RECORD;
    eGachaProductDetailType detail_type{};
    int32_t gacha_type = 0;
    bool is_forced = false;
};

struct G2C_GachaProductDetailGetAck : VRL::Packet {
    ZQD_RECORD;
    eGachaProductDetailType detail_type{};
    int32_t gacha_type = 0;
    bool is_reset = false;
    // Check for null before reading; is_reset and the keys above are plain values and can be read
    // either way.
    Shared<CS_GachaProductDetailData> detail_data;  // nullable
};

struct C2G_GachaShop : VRL::Packet {
    ZQD_RECORD;
    int32_t gacha_type = 0;
    int32_t continue_count = 0;
    // The reply answers with _P_ItemShopProductPurchaseData, which extends this record with a
    // result and new purchase counters.
    Shared<_P_ItemShopProductData> item_shop_product_data;  // nullable
};

// Combines the drawn products, the rewards to apply and the new free-draw values in one reply, so
// a receiver can update all of them from a single packet.
struct G2C_GachaShopAck : VRL::Packet {
    ZQD_RECORD;
    int32_t gacha_type = 0;
    int32_t continue_count = 0;
    int32_t continue_gacha_price = 0;
    float continue_gacha_discount = 0;
    bool maintenance = false;
    eGachaShopFlag flags{};
    uint8_t update_free_count = 0;
    DateTime update_last_free_time;
    SharedList<Shared<CS_GachaProductReward>> gacha_product_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    uint8_t result_ui_version = 0;
    // Separate from the purchase result inside item_shop_product_purchase_data. The two use
    // different enumerations, so each has to be tested on its own.
    eGachaShopResult result{};
    SharedList<Shared<CS_RewardData>> bonus_reward_show_list;
    Shared<_P_ItemShopProductPurchaseData> item_shop_product_purchase_data;  // nullable

    bool HasFlag(eGachaShopFlag flag) const { return HasAnyFlag(flags, flag); }
};

struct C2G_GachaShopInfoGet : VRL::Packet {
    ZQD_RECORD;
    bool need_force = false;
};

struct G2C_GachaShopInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    bool maintenance = false;
    Shared<CS_GachaShopConfig> gacha_shop;
    bool mileage_not_used = false;
    bool is_mileageshop_reset = false;
    SharedList<Shared<CS_MileagePointShopData>> mileage_shop_list;
};

// Has no reply.
struct C2G_GachaShopResultClosed : VRL::Packet {
    ZQD_RECORD;
    uint8_t gacha_idn = 0;
};

// --- Item shops ---

struct C2G_ItemShopOpen : VRL::Packet {
    ZQD_RECORD;
    // Uses the same key record as closed_list in the reply, so entries of the two lists can be
    // matched by shop_type and tbl_shop_idn.
    SharedList<Shared<_P_ItemShopTypeData>> cached_shop_list;
    bool itemshop_include_gacha_forced = false;
};

struct G2C_ItemShopOpenAck : VRL::Packet {
    ZQD_RECORD;
    DateTime last_check_time;
    SharedList<Shared<CS_ItemShop>> shop_list;
    SharedList<Shared<_P_ItemShopTypeData>> closed_list;
    // Holds flags and not a single choice: Gacha and Gold together give 1 + 2 = 3.
    eItemShopIncludeFlag itemshop_include_flag{};
    Shared<_P_ItemShopGachaData> itemshop_include_gacha_data;  // nullable
    SharedList<Shared<_P_ItemShopIncludeOrderData>> itemshop_include_order_list;
};

// Sent unasked.
struct G2C_ItemShopOpenNotify : VRL::Packet {
    ZQD_RECORD;
    // Carries the short shop form, which has no products; those come with the full shops in
    // G2C_ItemShopOpenAck.
    List<Shared<CS_ItemShopShortData>> opend_shop_list;
};

struct C2G_ItemShopPurchase : VRL::Packet {
    ZQD_RECORD;
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
    int32_t product_idx = 0;
};

struct G2C_ItemShopPurchaseAck : VRL::Packet {
    ZQD_RECORD;
    // Starts as Success, the zero value, so every failing path has to set it.
    eItemShopPurchaseResult result{};
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
    int32_t product_idx = 0;
    Shared<CS_RewardApplyData> reward_data;      // nullable
    // Separate from reward_data: either pointer can be null without the other, so test both.
    Shared<CS_ItemShopBuyData> update_buy_data;  // nullable
};

struct C2G_ItemShopRefresh : VRL::Packet {
    ZQD_RECORD;
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
};

// Brings a product list and a count but not a whole CS_ItemShop, so the shop to update has to be
// found by shop_type and tbl_shop_idn.
struct G2C_ItemShopRefreshAck : VRL::Packet {
    ZQD_RECORD;
    bool is_closed = false;
    eITEM_SHOP_TYPE shop_type{};
    int32_t tbl_shop_idn = 0;
    int32_t refresh_count = 0;
    // A SharedList, while CS_ItemShop holds its products in a List by value, so the two are
    // different types and this one can be null.
    SharedList<Shared<CS_ItemShopProduct>> product_list;
    Shared<CS_RewardApplyData> apply_reward_data;  // nullable
};

// --- Mileage shops ---

struct C2G_MileageProductPurchase : VRL::Packet {
    ZQD_RECORD;
    int32_t mileage_idn = 0;
    int32_t product_idx = 0;
};

struct G2C_MileageProductPurchaseAck : VRL::Packet {
    ZQD_RECORD;
    int32_t mileage_idn = 0;
    int32_t update_value = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    // Independent of real_reward_list: rewards may be listed while this pointer is null.
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_MileageShopListGet : VRL::Packet {
    ZQD_RECORD;
    bool is_forced = false;
};

struct G2C_MileageShopListGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    SharedList<Shared<CS_MileagePointShopData>> shop_list;
};

}  // namespace zqd
