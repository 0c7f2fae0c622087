#pragma once

#include "client/player_data_base.h"
#include "player/record_lists.h"
#include "tables/game_item_info.h"

namespace zqd {

// The items that are used outside battle, and their uses that still run. Every query that is not const first drops
// what has expired.
class PlayerGameItemData : public PlayerDataSingleton<PlayerGameItemData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;

    // True when it removed something.
    bool CheckAndRemoveExpiredItems();

    const Records<CS_GameItemData>& GetGameItemList();
    Shared<CS_GameItemData> GetItem(int item_idn) const;
    int GetItemCount(int item_idn) const;
    bool ExistGameItem(eGameItem_FunctionType func) { return !GetGameItemPairList(func).IsEmpty(); }
    Records<GameItemPairData> GetGameItemPairList(eGameItem_FunctionType function_type);
    // Whether the player has all of these.
    bool ItemCheck(const SharedRecords<CS_PaidGameItemData>& item_list);
    void NotEnoughItemAlarmMessage() const;

    // Each sets totals.
    void UpdateItem(int item_idn, int update_count);
    void UpdateItem(const Shared<CS_GameItemData>& cs_data);
    void UpdateItemList(const Records<CS_GameItemData>& update_list);
    void RemoveItemAll(const List<int>& idn_list);

    void UpdateUsedItem(const Shared<CS_GameItemUsedData>& used_data);
    Records<CS_GameItemUsedData> GetUsedItemList(int item_idn) const;
    int GetUsedItemCount(int item_idn) const { return GetUsedItemList(item_idn).Count(); }
    Records<CS_GameItemUsedData> GetUsedItembyFunction(eGameItem_FunctionType func_type);
    // When the item's last use ends; the smallest date without a use.
    DateTime GetMaxDeleteTimeByUsedItem(int item_idn) const;
    Records<CS_GameItemUsedData> GetCopiedUsedItemList() const { return mUsedItemList; }

private:
    Records<CS_GameItemData> mItemList;
    Records<CS_GameItemUsedData> mUsedItemList;
};

}  // namespace zqd
