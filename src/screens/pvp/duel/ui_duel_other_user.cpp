/*
 * Shows one duel opponent and passes the player's touches on. Init takes a pooled card face and
 * stores the start callback and the page, Setup fills the labels from a user, and UnSet blanks
 * them again. The user kept by Setup serves both touches: the card opens the page's panel with the
 * opponent's cards, and the start button hands the user to the callback.
 */
#include "screens/pvp/duel/ui_duel_other_user.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/duel.h"
#include "screens/pvp/duel/page_duel.h"
#include "screens/pvp/duel/ui_duel_other_user_cards_info.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UIDuel_OtherUser) {
    ZQD_FIELDS(m_Root, m_CardSmallParent, m_TooltipShowCardsParent, m_UserNameText, m_UserFightingPowerText,
               m_UserRankText, m_RandomCard);
    ZQD_HANDLERS(OnDuelStartClick);
}

void UIDuel_OtherUser::Init(Delegate<void(const Shared<CS_DuelUser>&)> start, const Ref<PAGE_Duel>& page) {
    mDuelStartCallback = std::move(start);
    mPageDuel = page;
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardSmallParent);
    if (mCardSmall) mCardSmall->AddWidgetsDepth(20, 50);
    m_RandomCard->SetAlpha(0);
    mIsRandomUser = false;
}

void UIDuel_OtherUser::UnInit() {
    // With these cleared, a late touch ends at the checks in OnFaceClicked and OnDuelStartClick.
    mPageDuel = nullptr;
    mDuelStartCallback = {};
    mDuelUser = nullptr;
    mCardSmall.Reset();
}

void UIDuel_OtherUser::Setup(const Shared<CS_DuelUser>& user, bool is_random) {
    m_Root->SetAlpha(1);
    mDuelUser = user;
    // A random opponent is stored like any other, so the start button still passes the real user;
    // only the display and the card touch are held back.
    mIsRandomUser = is_random;
    if (is_random) {
        if (mCardSmall) mCardSmall->SetShow(false);
        m_RandomCard->SetAlpha(1);
        m_UserNameText->SetText(GlobalData::GetLocalizeText("PAGE_Duel_RandomUserNickname"));
        m_UserRankText->SetText(GlobalData::GetLocalizeText("PAGE_Duel_RandomUserRank"));
        m_UserFightingPowerText->SetText(GlobalData::GetLocalizeText("PAGE_Duel_RandomUserPower"));
        return;
    }
    m_RandomCard->SetAlpha(0);
    // A deck without cards shows an empty slot.
    if (mCardSmall) {
        mCardSmall->SetShow(!user->card_list.IsEmpty());
        if (!user->card_list.IsEmpty()) mCardSmall->Setup(user->card_list[0], false);
        // Clearing the card takes its touch away.
        mCardSmall->ClickEnable(true, Bind(this, &UIDuel_OtherUser::OnCardClicked));
    }
    m_UserNameText->SetText(PlayerText(user->user_nickname));
    m_UserRankText->SetText(ToText(user->ranking, "N0"));
    // The whole deck is summed, not just the card shown: powers of 1200, 800 and 500 give 2500. An
    // empty deck gives 0.
    int64_t power = 0;
    for (const auto& card : user->card_list) power += card->fighting_power;
    m_UserFightingPowerText->SetText(ToText(power, "N0"));
}

// Hides the entry through the root's alpha, which the first step of Setup turns back to 1.
void UIDuel_OtherUser::UnSet() {
    if (mCardSmall) mCardSmall->UnSet();
    m_UserNameText->SetText("");
    m_UserRankText->SetText("");
    m_UserFightingPowerText->SetText("");
    m_Root->SetAlpha(0);
}

void UIDuel_OtherUser::OnCardClicked(Ref<UIBase>) {
    // Falls back to 0 without a user or cards, so the first element is never read from an empty
    // list.
    OnFaceClicked(mDuelUser && !mDuelUser->card_list.IsEmpty() ? mDuelUser->card_list[0]->card_idn : 0);
}

void UIDuel_OtherUser::OnFaceClicked(int) {
    // Touching a random opponent must not reveal the deck. The check stands before the sound, so
    // an ignored touch is silent.
    if (mIsRandomUser || !mDuelUser || !mPageDuel) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    mPageDuel->m_OtherUserCardsInfo->Setup(mDuelUser, m_TooltipShowCardsParent->Position());
}

void UIDuel_OtherUser::OnDuelStartClick() {
    if (mDuelStartCallback) mDuelStartCallback(mDuelUser);
}

}  // namespace zqd
