/*
 * Counts the EXP items picked for a card, sums what they give and sends them to the server, and
 * times the repeats of a held button. Applied hands out the entry that the list itself holds, so a
 * count changed on it shows in the sums and in the next request. OverExp works from a total passed
 * in, not from the choice.
 */
#include "screens/cards/card_exp_item_choice.h"

#include <algorithm>

#include "base/checked.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_item_data.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/game_item_info.h"

namespace zqd {

namespace {

constexpr float kHoldStartSpeed = 2;
constexpr float kHoldMaxSpeed = 20;

}  // namespace

Shared<_P_CardExpGameItemUseData> CardExpItemChoice::Applied(int item_idn, bool create) {
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->item_idn == item_idn) return applied;
    }
    if (!create) return nullptr;
    const auto applied = MakeShared<_P_CardExpGameItemUseData>();
    // The count is left for the caller to raise; entries at 0 are skipped by HasAny, GetAddedEXP
    // and UsedList.
    applied->item_idn = item_idn;
    return mAppliedItemList.Add(applied);
}

int CardExpItemChoice::AppliedCount(int item_idn) const {
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->item_idn == item_idn) return applied->used_count;
    }
    return 0;
}

void CardExpItemChoice::SendUse(int card_idn, const Delegate<void(const G2C_CardExpGameItemUseAck&)>& replied) const {
    // The choice empties at the reply: until then it names the items that a use held for the sign-in after a lost
    // connection spends, and another use of them would be refused.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_CardExpGameItemUseAck>()) return;
    C2G_CardExpGameItemUse request;
    request.selected_card_idn = card_idn;
    // The request gets copies, so later changes to the choice do not reach it.
    request.used_item_list = UsedList();
    Network::Instance().Ask(request, replied);
}

Records<CS_GameItemData> CardExpItemChoice::OwnedItems() {
    Records<CS_GameItemData> owned;
    for (const Shared<GameItemPairData>& pair :
         PlayerGameItemData::Instance().GetGameItemPairList(eGameItem_FunctionType::EXP_Card)) {
        if (pair && pair->m_GameItem) owned.Add(pair->m_GameItem);
    }
    owned.Sort(
        [](const Shared<CS_GameItemData>& a, const Shared<CS_GameItemData>& b) { return a->item_idn > b->item_idn; });
    return owned;
}

bool CardExpItemChoice::HasAny() const {
    return std::any_of(mAppliedItemList.begin(), mAppliedItemList.end(),
                       [](const Shared<_P_CardExpGameItemUseData>& applied) { return applied->used_count > 0; });
}

int CardExpItemChoice::GetAddedEXP() const {
    float total = 0;
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->used_count > 0)
            total += GameItemInfoManager::Instance().GetBuffValue(applied->item_idn, applied->used_count);
    }
    // Truncating once after the sum keeps the fractions: two entries worth 10.5 each give 21, not
    // 20.
    return ToInt(total);
}

Records<_P_CardExpGameItemUseData> CardExpItemChoice::UsedList() const {
    Records<_P_CardExpGameItemUseData> used;
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->used_count > 0) used.Add(MakeShared<_P_CardExpGameItemUseData>(*applied));
    }
    return used;
}

// Finds the level that `total` reaches, lowers it to the cap and subtracts that level's EXP. If
// 1250 reaches level 12 but the cap is 10, whose row has Exp 1000, the result is 250.
std::optional<int> CardExpItemChoice::OverExp(const CS_CardData& card, int total) {
    const int grade = CardInfoManager::Instance().GetCardGrade(card.card_idn);
    const CardLevelExpInfoManager& levels = CardLevelExpInfoManager::Instance();
    Shared<CardLevelExpPerGrade> row = levels.GetInfoByExp(total, grade);
    if (!row) return std::nullopt;
    const PlayerCardData& cards = PlayerCardData::Instance();
    const int account_level = PlayerData::Instance().AccountLevel();
    int capped = row->Level;
    // The account level caps only when that rule is on and it is the lower one; otherwise the
    // configured maximum applies, and without a configuration the level stays uncapped.
    if (cards.HasCardLevelMaxAccountMax() && account_level < row->Level) {
        capped = account_level;
    } else if (const Shared<CS_CardConfig> config = cards.CardConfig()) {
        capped = std::min<int>(config->card_level_max, row->Level);
    }
    if (capped != row->Level) {
        // Without a row for the capped level, the row found by EXP stays in use.
        if (const Shared<CardLevelExpPerGrade> at_cap = levels.GetInfoByLevel(capped, grade)) row = at_cap;
    }
    return total - row->Exp;
}

void HoldRepeat::Release() {
    mPressButton = false;
    mPressTime = 0;
    // Press leaves time and speed alone, so the slow start of the next hold comes from this reset.
    mPressIncreaseSpeed = kHoldStartSpeed;
}

// The time left over in the frame that reaches a step is dropped.
bool HoldRepeat::Tick(float unscaled_delta) {
    if (!mPressButton) return false;
    // The call that fills the time still returns false, and the next one reports the step. At 0.25
    // s a frame and speed 2 the time goes 0.5, 1.0, and the third call returns true.
    if (mPressTime < 1) {
        mPressTime += unscaled_delta * mPressIncreaseSpeed;
        return false;
    }
    mPressTime = 0;
    // The speed runs 2, 4, 8, 16 and then 20, where doubling would give 32.
    mPressIncreaseSpeed = std::min(mPressIncreaseSpeed * 2, kHoldMaxSpeed);
    return true;
}

}  // namespace zqd
