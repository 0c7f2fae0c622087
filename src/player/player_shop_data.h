#pragma once

#include <optional>
#include <string>
#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/shop_enums.h"
#include "player/record_lists.h"

namespace zqd {

// The item shops that are open for the player, and the decorations of the lobby's shop button. A shop is named by its
// type and its table row together.
class PlayerShopData : public PlayerDataSingleton<PlayerShopData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck&) override {}
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) override;
    void Clear();

    // Shops with their products

    const Records<CS_ItemShop>& CachedShopList() const { return mCachedShopList; }
    // The names of those, for the request that opens the shop; none without any.
    SharedRecords<_P_ItemShopTypeData> GetCachedShopList() const;
    void UpdateShopList(DateTime refresh_time, const SharedRecords<CS_ItemShop>& update_shop_list,
                        const SharedRecords<_P_ItemShopTypeData>& closed_list, eItemShopIncludeFlag include_flags,
                        const SharedRecords<_P_ItemShopIncludeOrderData>& include_order_list);
    void CloseShop(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn);
    void ShopRefresh(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, int refresh_count,
                     const SharedRecords<CS_ItemShopProduct>& product_list);
    Shared<CS_ItemShopProduct> GetProduct(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, int product_idx) const;
    // Records a purchase. A product that may be bought several times sells out with the last.
    void SetSoldout(eItemShopPurchaseResult result, eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, int product_idx,
                    const Shared<CS_ItemShopBuyData>& update_buy_data);

    // Times and marks of the open shops

    const Records<CS_ItemShopShortData>& ShopShortDatas() const { return mShopShortDatas; }
    void UpdateShortData(const Records<CS_ItemShopShortData>& shop_shortdata) { mShopShortDatas = shop_shortdata; }
    void ClearNewOpen(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn);
    bool IsExistNewShop() const;
    bool IsNewShop(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn) const;
    std::optional<std::string> GetShopAlarmTextRandom() const;

    // The gacha and gold tabs of the shop page

    eItemShopIncludeFlag IncludeFlags() const { return mIncludeFlags; }
    void SetIncludeFlags(eItemShopIncludeFlag flags) { mIncludeFlags = flags; }
    bool HasIncludeFlag(eItemShopIncludeFlag flag) const { return HasAnyFlag(mIncludeFlags, flag); }
    const Records<_P_ItemShopIncludeOrderData>& IncludeOrderList() const { return mIncludeOrderList; }
    int FindIncludeOrderNum(eItemShopIncludeFlag flag) const;

    // The lobby's shop button

    const SharedRecords<CS_ItemShopMainData>& ShopMainDataList() const { return mShopMainDataList; }
    void UpdateShopMainData(const SharedRecords<CS_ItemShopMainData>& list, bool is_reset);
    // Of the active decorations, the one that began first.
    Shared<CS_ItemShopMainData> FindShopMainData() const;

private:
    void RebuildShortData();

    Records<CS_ItemShop> mCachedShopList;
    Records<CS_ItemShopShortData> mShopShortDatas;
    eItemShopIncludeFlag mIncludeFlags = eItemShopIncludeFlag::None;
    Records<_P_ItemShopIncludeOrderData> mIncludeOrderList;
    SharedRecords<CS_ItemShopMainData> mShopMainDataList;
};

}  // namespace zqd
