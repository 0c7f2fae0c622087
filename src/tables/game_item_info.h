#pragma once

#include <string>

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "tables/info_manager.h"

namespace zqd {

ZQD_ENUM(eGameItemType, uint8_t, None, Normal, Useable, Openable, GiftSelect);

ZQD_ENUM(eGameItem_FunctionType, uint8_t, None, DungeonGold_AddRate, DungeonEXP_AddRate, DungeonItem_AddRate,
         DungeonCardPiece_AddRate, EXP_User, EXP_Card, SoulTowerSweep, Reward, NicknameChange);

// An item of the inventory that is used outside battle: a booster, a tome, a box.
class GameItemInfo : public VRL::InfoBase {
public:
    ZQD_NESTED_ENUM(eGameItemInfoCategory, int32_t, Name, IconID, Description);

    void Load(const VRL::XmlSelector& row) override;

    bool HasAbility() const;
    bool IsEnableStack() const { return EnableStack && OptionMaxCount > 0; }
    bool IsEnableSell() const { return GoldPrice >= 0; }
    bool IsTimeLimiteItem() const { return DeleteTime < DateTime::MaxValue(); }
    void UpdateInfo(const Shared<CS_GameConfig_GameItemUpdate>& update);
    void ResetUpdateInfoToOriginal() { DeleteTime = DateTime::MaxValue(); }

    // An IDN below 1 stands for items in general.
    static std::string GetGameItemInfo(int idn, eGameItemInfoCategory category, bool key_only = false);

    int IDN = 0;
    std::string ID;
    eGameItemType ItemType{};
    // Only the server sets it, at login.
    DateTime DeleteTime = DateTime::MaxValue();
    int GoldPrice = 0;
    int UseCoolTime = 0;
    eGameItem_FunctionType OptionFunction{};
    eREWARD_TYPE RewardType{};
    float OptionValue = 0;
    // Endless at 0 or less.
    int OptionDuration = 0;
    int OptionMaxCount = 0;
    // By how much each further item of a stack is worth more than the one before.
    float OptionValueAdd = 0;
    bool EnableStack = false;
};

class GameItemInfoManager : public VRL::InfoManager<GameItemInfo, GameItemInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_GameItem"; }

    bool HasFunction(int idn, eGameItem_FunctionType function) const;
    // The effect of a stack of `count` items.
    float GetBuffValue(int idn, int count) const { return GetBuffValue(GetInfoByIntKey(idn), count); }
    static float GetBuffValue(const Shared<GameItemInfo>& info, int count);
    List<int> GetDeletedItemIdns(DateTime time) const;
    void UpdateItemInfo(const Shared<CS_GameConfig_GameItemUpdate>& update);
    void ResetUpdateInfoToOriginal();

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

// An owned item with its row.
struct GameItemPairData {
    Shared<CS_GameItemData> m_GameItem;
    Shared<GameItemInfo> m_Info;
};

}  // namespace zqd
