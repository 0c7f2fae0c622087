/*
 * Remembers one card while the popup shows others; mCardIDN is both that card and the mark that a
 * chain is on. Turn starts the chain or ends it through End, which leaves a skill for
 * TakeFocusSkillIDN to hand out once.
 */
#include "screens/cards/card_detail_chain.h"

#include <utility>

#include "engine/toolkit/ui_widget.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

bool CardDetailChain::Turn(int card_idn, int skill_idn, int shown_card_idn, const Ref<UIWidget>& parent) {
    if (mCardIDN != 0 && mCardIDN == card_idn) {
        End(parent, skill_idn);
        return true;
    }
    // Turning from card 10 to 20 keeps 10; going on to 30 returns false and still keeps 10, so
    // only a turn to 10 ends the chain.
    if (mCardIDN != 0 || card_idn == shown_card_idn) return false;
    if (!mCard) {
        mCard = PrefabManager::Instance().TakeUI<UI_CardSmall>(&parent->Object());
        mCard->AddWidgetsDepth(parent->OriginalDepth(), 0);
    }
    parent->SetAlpha(1);
    mCard->SetShow(true);
    mCard->Setup(shown_card_idn, false);
    mCardIDN = shown_card_idn;
    mSkillIDN = skill_idn;
    return true;
}

void CardDetailChain::End(const Ref<UIWidget>& parent, int focus_skill_idn) {
    // Reset can come here before a small card was ever taken.
    if (mCard) mCard->SetShow(false);
    parent->SetAlpha(0);
    mFocusSkillIDN = focus_skill_idn;
    mCardIDN = 0;
    mSkillIDN = 0;
}

void CardDetailChain::Release() {
    mCard.Reset();
}

int CardDetailChain::TakeFocusSkillIDN() {
    return std::exchange(mFocusSkillIDN, 0);
}

}  // namespace zqd
