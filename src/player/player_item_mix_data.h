/*
 * Declares the state of item mixing in two parts that are updated separately: the uses of recipes,
 * which are dropped at logout, and the events, which are dropped at login and then fetched again.
 */
#pragma once

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/item_enums.h"
#include "player/record_lists.h"

namespace zqd {

// How often each mix recipe was used, and the events that open recipes for a while.
class PlayerItemMixData : public PlayerDataSingleton<PlayerItemMixData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;
    // Only the uses go here; the events stay until the next SetupFromLogin.
    void ClearFromLogout() override { mMixedDataList.Clear(); }

    void UpdateItemMixedData(const SharedRecords<CS_ItemMixData>& mixed_list);
    void UpdateItemMixedData(const Shared<CS_ItemMixData>& mixed);
    // Whether the recipe has uses left.
    bool IsEnableMix(int mix_idn, int& mixed_count, DateTime server_time) const;

    const SharedRecords<CS_ItemMixEventData>& ItemMixEventDataList() const { return mItemMixEventDataList; }
    void UpdateItemMixEventData(bool is_reset, const SharedRecords<CS_ItemMixEventData>& events);
    DateTime GetItemMixEventEndTime(int category_idn) const;
    bool IsNeedUpdateMixEventData() const;
    bool IsItemMixOpenTimeAvaliable(int category_idn, int mix_idn, DateTime now) const;

    bool ShowRewardName() const { return mShowRewardName; }
    void SetShowRewardName(bool value) { mShowRewardName = value; }

    static void ShowError(eItemMixExecuteResult result);

private:
    Records<CS_ItemMixData> mMixedDataList;
    // Null means not fetched since login, while an empty list means fetched with no events in it.
    SharedRecords<CS_ItemMixEventData> mItemMixEventDataList;
    // Compared by day, so the events are asked for again after a day change.
    DateTime mEventLastUpdateTime;
    // Each login turns it on.
    bool mShowRewardName = false;
};

}  // namespace zqd
