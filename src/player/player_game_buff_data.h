#pragma once

#include <cstdint>
#include <string>

#include "client/player_data_base.h"
#include "net/packets/account_enums.h"
#include "player/record_lists.h"

namespace zqd {

ZQD_ENUM(eGameBuffIconCategory, int32_t, none, gamebuff_expup, gamebuff_goldup, gamebuff_equipdrop, gamebuff_cpdrop,
         gamebuff_event, gamebuff_gameitem, gamebuff_collection);

// The account's timed bonuses and discounts. The server applies them; the client shows the same numbers beforehand.
// Every query that is not const first drops what has expired.
class PlayerGameBuffData : public PlayerDataSingleton<PlayerGameBuffData> {
public:
    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck&) override {
        mGameBuffCacheList.Clear();
        mUnseenCategories = 0;
    }
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    void UpdateBuff(const SharedRecords<CS_GameBuffData>& update_buff_list);
    void RemoveExpiredBuff();
    void RemoveBuff(eGameBuffType buff_type);
    // The buffs no longer count as new.
    void ResetBuffUpdateType();
    // A category whose icon showed new or changed buffs stays marked, also while the lobby is away, until the player
    // has looked at the icon or its last buff is gone.
    void MarkUnseen(eGameBuffIconCategory category);
    void MarkSeen(eGameBuffIconCategory category);
    bool IsUnseen(eGameBuffIconCategory category) const;

    const Records<CS_GameBuffData>& GameBuffCacheList() const { return mGameBuffCacheList; }
    bool IsEmpty();
    bool HasBuff(eGameBuffType buff_type);
    Records<CS_GameBuffData> GetBuff(eGameBuffType buff_type) const;
    // Both are absent while no buff at all is held.
    SharedRecords<CS_GameBuffData> GetGameBuff(eGameBuffIconCategory category);
    SharedRecords<CS_GameBuffData> GetBuffDataList(eGameBuffFromType from_type);
    static eGameBuffIconCategory GetBuffCategory(const CS_GameBuffData& buff_data);
    static bool IsDiscountGameBuff(eGameBuffType buff_type);

    // Only the first buff of a type counts.
    int CalcBuffValue(eGameBuffType buff_type, int src_value);
    int CalcBuffValueMulti(int src_value, bool is_discount, const List<eGameBuffType>& buff_types);
    static int _CalcBuffValue(int src_value, float calc_value, bool is_discount);

    // Gives the title with the total, and in `sub_tooltip` a line for each buff.
    static std::string GameBuffTooltip(eGameBuffIconCategory check_category, Records<CS_GameBuffData> buff_list,
                                       std::string& sub_tooltip);
    static std::string GetSubTooltip(const CS_GameBuffData& buff, eGameBuffIconCategory category);
    static std::string GetSubTooltipFrom(eGameBuffIconCategory category, const CS_GameBuffData& buff);
    static std::string GetSubTooltipTime(eGameBuffIconCategory category, const CS_GameBuffData& buff,
                                         const std::string& prefix);
    static std::string GuildBuffTooltip(eGameBuffType buff_type, int value);

private:
    // At most one for each source and type.
    Records<CS_GameBuffData> mGameBuffCacheList;
    // A bit for each category, by its number.
    uint32_t mUnseenCategories = 0;
};

}  // namespace zqd
