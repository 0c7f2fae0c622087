#pragma once

#include <map>
#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

// The gacha shop's banners, goods and odds, and the player's free draws.
class PlayerGachaShopData : public PlayerDataSingleton<PlayerGachaShopData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) override;

    const Records<CS_GachaShopBanner>& GachaShopBannerList() const { return mGachaShopBannerList; }
    const Records<CS_GachaShopGoods>& GachaShopGoodsList() const { return mGachaShopGoodsList; }
    // Without banners the carousel shows one blank banner, which then stays in the list.
    const Records<CS_GachaShopBanner>& BannersOrBlank();
    void UpdateGachaInfo(bool is_maintenance, const Shared<CS_GachaShopConfig>& gacha_config);
    Shared<CS_GachaShopGoods> GetGachaItem(int gacha_type) const;

    void UpdateFreeGacha(int gacha_type, int daily_count, DateTime last_time);
    Shared<CS_FreeGachaData> GetFreeGachaData(int gacha_type) const;
    // Whatever the cool-down; 1 where there is no daily limit.
    int GetRemainDailyFreeGachaCount(int gacha_type) const;
    // The end of the cool-down; the smallest date where there is none.
    DateTime GetNextFreeGachaTime(int gacha_type) const { return GetNextFreeGachaTime(GetGachaItem(gacha_type)); }
    DateTime GetNextFreeGachaTime(const Shared<CS_GachaShopGoods>& item) const;
    bool IsFreeGachaNow(int gacha_type) const { return IsFreeGachaNow(GetGachaItem(gacha_type)); }
    bool IsFreeGachaNow(const Shared<CS_GachaShopGoods>& item) const;
    bool IsExistEnableFreeGacha() const;

    void UpdateGachaProductDetail(int gacha_type, bool is_reset, const Shared<CS_GachaProductDetailData>& detail_data);
    Shared<CS_GachaProductDetailData> GetGachaProductDetail(int gacha_type) const;

    // The server's word that a free draw waits; it serves until the goods arrive.
    bool HasFreeGachaEnable = false;

private:
    Records<CS_GachaShopBanner> mGachaShopBannerList;
    Records<CS_GachaShopGoods> mGachaShopGoodsList;
    Records<CS_FreeGachaData> mFreeGachaShopList;
    std::map<int, Shared<CS_GachaProductDetailData>> mGachaProductDetail;
};

}  // namespace zqd
