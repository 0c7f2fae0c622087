#pragma once

#include <string>

#include "client/player_data_base.h"
#include "player/record_lists.h"

namespace zqd {

struct UseItemPairDataInfo;

// The items that are used in battle, and the bag of four slots that takes them there. Slots count from 1; 0 is none.
class PlayerUseItemData : public PlayerDataSingleton<PlayerUseItemData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    // Sets the total. An item that runs out also leaves the bag.
    void UpdateUseItem(int useitem_idn, int update_count);
    void UpdateUseItem(const Shared<CS_UseItemData>& cs_data);
    void RemoveUseItemAll(const List<int>& useitem_list);
    Shared<CS_UseItemData> GetUseItem(int useitem_idn) const;
    int GetUseItemCount(int useitem_idn) const;
    Records<UseItemPairDataInfo> GetUseItemPairList() const;

    // Absent until the player has first used it.
    Shared<CS_UseItemBagData> UseItemBag() const { return mUseItemBag; }
    // Absent when the bag holds nothing.
    SharedRecords<CS_UseItemData> ToBagItemList() const;
    // Empties a slot whose item is not owned.
    Shared<CS_UseItemData> GetUseItemInBag(int position);
    void UpdateBagPosition(uint8_t bag_position, int useitem_idn);
    int GetEmptySlotInBag() const;
    bool IsExistInBag(int useitem_idn) const { return GetBagPosition(useitem_idn) != 0; }
    uint8_t GetBagPosition(int useitem_idn) const;

    static std::string GetNameKey(int idn);
    static std::string GetName(int idn);

private:
    void TakeOutOfBag(int useitem_idn);

    Records<CS_UseItemData> mUseItemList;
    Shared<CS_UseItemBagData> mUseItemBag;
};

}  // namespace zqd
