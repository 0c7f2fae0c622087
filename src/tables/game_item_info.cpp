/*
 * Reads the item table and answers what an item does, what a stack of it is worth and when it
 * expires. Rows come from the table file, while the expiry is laid over them afterwards by server
 * updates, found by IDN. `GetDeletedItemIdns` reads that expiry, and a reset returns every row to
 * never expiring.
 */
#include "tables/game_item_info.h"

#include "net/packets/config.h"
#include "tables/category_text.h"
#include "tables/client_string_data.h"
#include "tables/columns.h"

namespace zqd {

// `DeleteTime` is not a column, so a freshly loaded row does not expire until an update reaches
// it.
void GameItemInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "ItemType", ItemType);
    ReadColumn(row, "GoldPrice", GoldPrice);
    ReadColumn(row, "UseCoolTime", UseCoolTime);
    ReadColumn(row, "OptionFunction", OptionFunction);
    ReadColumn(row, "RewardType", RewardType);
    ReadColumn(row, "OptionValue", OptionValue);
    ReadColumn(row, "OptionDuration", OptionDuration);
    ReadColumn(row, "OptionMaxCount", OptionMaxCount);
    ReadColumn(row, "OptionValueAdd", OptionValueAdd);
    ReadColumn(row, "EnableStack", EnableStack);
}

bool GameItemInfo::HasAbility() const {
    using enum eGameItem_FunctionType;
    return OptionFunction != None && OptionFunction != Reward && OptionFunction != NicknameChange;
}

void GameItemInfo::UpdateInfo(const Shared<CS_GameConfig_GameItemUpdate>& update) {
    if (update) DeleteTime = update->delete_time;
}

std::string GameItemInfo::GetGameItemInfo(int idn, eGameItemInfoCategory category, bool key_only) {
    if (idn >= 1) return CategoryText("TBL_GameItem", category, idn, key_only);
    const std::string key = "COMMON_GameItem";
    return key_only ? key : TableText(key);
}

void GameItemInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (keys.idn == 0) return keys.Warn("GameItem invalid IDN:{0}");
    // `GameItemInfo` does not override `LoadAppend`, so a second row with a known IDN changes
    // nothing and the first one stays.
    AddOrAppendRow(row, keys.idn, keys.id);
}

bool GameItemInfoManager::HasFunction(int idn, eGameItem_FunctionType function) const {
    const auto info = GetInfoByIntKey(idn);
    return info && info->OptionFunction == function;
}

float GameItemInfoManager::GetBuffValue(const Shared<GameItemInfo>& info, int count) {
    if (!info) return 0;
    float sum = 0;
    // Each further item adds a little more than the one before: with OptionValue 10,
    // OptionValueAdd 2 and a count of 3 the sum is 10 + 12 + 14 = 36. A count of 0 or less gives
    // 0.
    for (int i = 0; i < count; ++i) sum += info->OptionValue + static_cast<float>(i) * info->OptionValueAdd;
    return sum;
}

List<int> GameItemInfoManager::GetDeletedItemIdns(DateTime time) const {
    List<int> idns;
    for (const auto& info : Values()) {
        // An item whose time is exactly `time` already counts as deleted.
        if (info->DeleteTime <= time) idns.Add(info->IDN);
    }
    return idns;
}

void GameItemInfoManager::UpdateItemInfo(const Shared<CS_GameConfig_GameItemUpdate>& update) {
    if (!update) return;
    // Changes the shared row in place, so holders of its handle see the new time. An unknown IDN
    // is ignored.
    if (const auto info = GetInfoByIntKey(update->idn)) info->UpdateInfo(update);
}

void GameItemInfoManager::ResetUpdateInfoToOriginal() {
    for (const auto& info : Values()) info->ResetUpdateInfoToOriginal();
}

}  // namespace zqd
