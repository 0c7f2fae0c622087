// The popups that show what the player has got.

#include "client/input_lock.h"
#include "player/player_data.h"
#include "tables/card_info.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"
#include "ui/requests/reward.h"

namespace zqd {

namespace {

// Builds the popup for one card, shown either as new or as turned into pieces.
Shared<PopupProperty> CardPopup(int card_idn, const Shared<CS_RewardApplyData>& applied,
                                const Shared<AchievementInfo>& achievement) {
    using eMakeType = PopupCardMakeProperty::eMakeType;
    const auto request = MakeShared<PopupCardMakeProperty>();
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    request->m_CardIDN = card_idn;
    // The piece count stays 0 unless the card has a table row and the applied data says it became
    // pieces. The make type follows from this count, so a row whose CPMake is 0 is shown as a new
    // card.
    request->m_CardPiece = row && applied && applied->IsCardToPiece(card_idn) ? row->CPMake : 0;
    request->m_MakeType = request->m_CardPiece > 0 ? eMakeType::CardToPiece : eMakeType::NewCard;
    request->m_AchievementInfo = achievement;
    return request;
}

// A lone reward gets its own popup with the effect; several share one popup, which takes no
// effect_id.
Shared<PopupProperty> ItemsPopup(const Records<CS_RewardData>& rewards, eREWARD_EFFECT_ID effect_id) {
    if (rewards.Count() == 1) {
        const auto request = MakeShared<PopupRewardItemProperty>();
        request->m_RewardDataList = rewards;
        request->m_EffectID = effect_id;
        return request;
    }
    const auto request = MakeShared<PopupMultiRewardItemProperty>();
    request->m_RewardDataList = rewards;
    request->m_IgnoreRewards = {eREWARD_TYPE::CardIDN};
    request->m_FromTake = true;
    return request;
}

}  // namespace

// Shows the cards one at a time in list order, then everything else together: two cards and three
// items make three popups. The parameters are taken by value because the routine goes on over many
// frames after the call.
Routine PlayerData::RealRewardProcess(SharedRecords<CS_RewardData> real_reward_list,
                                      Shared<CS_RewardApplyData> reward_apply_data, bool unlock_input,
                                      eREWARD_EFFECT_ID effect_id, Shared<AchievementInfo> achievementInfo) {
    const Records<CS_RewardData> rewards = OrEmpty(real_reward_list);
    Records<CS_RewardData> others;
    for (const Shared<CS_RewardData>& reward : rewards) {
        if (reward->reward_type == eREWARD_TYPE::CardIDN) {
            co_await ShowUntilClosed(CardPopup(reward->reward_value, reward_apply_data, achievementInfo));
        } else {
            others.Add(reward);
        }
    }
    if (!others.IsEmpty()) co_await ShowUntilClosed(ItemsPopup(others, effect_id));
    // Reached only once the last popup has closed, or at once for a null or empty list.
    if (unlock_input) InputLock::Unlock();
}

// A popup that a change of page takes away counts as closed.
Routine PlayerData::ShowUntilClosed(Shared<PopupProperty> request) {
    // The flag is shared with the callbacks, so it stays valid for whichever of them and the
    // routine lasts longer.
    const auto is_closed = MakeShared<bool>(false);
    const Action on_closed = Bind(this, [is_closed] { *is_closed = true; });
    request->m_Callback = on_closed;
    // Without this the loop below would wait for ever on a popup that was discarded rather than
    // closed.
    request->m_DiscardCallback = on_closed;
    PopupManager::Instance().OpenPopup(request);
    while (!*is_closed) co_await NextFrame();
}

}  // namespace zqd
