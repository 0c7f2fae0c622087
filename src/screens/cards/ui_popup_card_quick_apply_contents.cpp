/*
 * The card and item entries of the quick apply popup. Both keep a reference to the popup and leave
 * the decisions to it: a card reports its id when clicked, and an item passes count changes on and
 * asks for the chosen card and the added experience. Init gives them the popup, and Setup then
 * fills a card entry, which can be reused for another card.
 */
#include "screens/cards/ui_popup_card_quick_apply_contents.h"

#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card_data.h"
#include "net/packets/reward_enums.h"
#include "player/player_card_data.h"
#include "screens/cards/popup_card_quick_apply.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/game_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_number_input.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardQuickApplyCardContent) {
    ZQD_FIELDS(m_CardParent, m_Selected, m_EXPBar, m_MaxLabel);
    ZQD_HANDLERS(OnCardClicked);
}

ZQD_DESCRIBE(UIPopupCardQuickApplyItemContent) {}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

// A card

void UIPopupCardQuickApplyCardContent::Init(Ref<POPUP_CardQuickApply> popup) {
    mPOPUP_CardQuickApply = std::move(popup);
    // A repeated Init updates the popup but looks for the card widget only while none has been
    // found. The widget is expected on the first child, and an empty parent leaves it unset.
    if (mCardSmall || m_CardParent->Children().IsEmpty()) return;
    mCardSmall = m_CardParent->Children().First()->GetComponent<UI_CardSmall>();
    // The small card's own click is off, so that clicks are handled by OnCardClicked here.
    if (mCardSmall) mCardSmall->ClickEnable(false, {});
}

void UIPopupCardQuickApplyCardContent::Setup(const Shared<CS_CardData>& card, bool can_gain_exp, bool is_selected) {
    mCardIDN = card->card_idn;
    if (mCardSmall) mCardSmall->Setup(Shared<CS_CardBaseData>(card), false);
    m_MaxLabel->SetAlpha(can_gain_exp ? 0.0f : 1.0f);
    // A card that can gain no experience shows a full bar with the max label over it, whatever its
    // real progress; any other card shows its progress to the next level.
    m_EXPBar->SetFillAmount(can_gain_exp ? card->GetNextLevelExpAmount() : 1.0f);
    m_Selected->SetAlpha(is_selected ? 1.0f : 0.0f);
}

void UIPopupCardQuickApplyCardContent::OnCardClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // A card id of 0 stands for an entry without a card, which makes the sound but reports
    // nothing.
    if (mPOPUP_CardQuickApply && mCardIDN != 0) mPOPUP_CardQuickApply->OnCardClicked(mCardIDN);
}

// An item

void UIPopupCardQuickApplyItemContent::Init(Ref<POPUP_CardQuickApply> popup) {
    // Stored before the row is set up, as the methods below reach the popup through it and answer
    // false, null or 0 without it.
    mPOPUP_CardQuickApply = std::move(popup);
    InitRow();
}

bool UIPopupCardQuickApplyItemContent::StepCount(int delta) {
    // The popup decides whether the step is accepted, and its answer is returned to the caller.
    return mPOPUP_CardQuickApply && mPOPUP_CardQuickApply->OnAddItemCount(mGameItemIDN, delta);
}

void UIPopupCardQuickApplyItemContent::ChangeCount(int item_idn, int count) {
    if (mPOPUP_CardQuickApply) mPOPUP_CardQuickApply->OnChangeItemCount(item_idn, count);
}

Shared<CS_CardData> UIPopupCardQuickApplyItemContent::ChosenCard() const {
    return mPOPUP_CardQuickApply ? mPOPUP_CardQuickApply->SelectedCardData() : nullptr;
}

int UIPopupCardQuickApplyItemContent::AddedEXP() const {
    return mPOPUP_CardQuickApply ? mPOPUP_CardQuickApply->GetAddedEXP() : 0;
}

void UIPopupCardQuickApplyItemContent::OnNoCard() {
    AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrSelectCard");
}

}  // namespace zqd
