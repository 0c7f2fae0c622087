/*
 * Lets the player spend EXP items on the card shown in the detail popup. Each row passes its count
 * changes to the list, which keeps them in mChoice, asks the information tab to preview the new
 * total and redraws the rows. Applying works out how much experience would be wasted, asks for
 * consent when there is some, and then sends the use request. The card's level and experience are
 * stored just before sending, because the reply handler compares them with the refreshed card to
 * tell a level-up from a plain gain.
 */
#include "screens/cards/ui_popup_card_detail_game_item_list.h"

#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/reward_enums.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/ui_popup_card_detail_information.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/popup_number_input.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailGameItemListContent) {}

ZQD_DESCRIBE(UIPopupCardDetailGameItemList) {
    ZQD_FIELDS(m_Root, m_ItemScrollView, m_WithoutGoldLevelUp, m_WithGoldLevelUp);
    ZQD_HANDLERS(OnApplyClicked, OnInitClicekd);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

// An entry

void UIPopupCardDetailGameItemListContent::Init(Ref<UIPopupCardDetailGameItemList> list) {
    mUIPopupCardDetailGameItemList = std::move(list);
    InitRow();
}

// The row changes no count itself: the list decides, and a row without a list reports the step as
// refused.
bool UIPopupCardDetailGameItemListContent::StepCount(int delta) {
    return mUIPopupCardDetailGameItemList && mUIPopupCardDetailGameItemList->OnAddItemCount(mGameItemIDN, delta);
}

void UIPopupCardDetailGameItemListContent::ChangeCount(int item_idn, int count) {
    if (mUIPopupCardDetailGameItemList) mUIPopupCardDetailGameItemList->OnChangeItemCount(item_idn, count);
}

Shared<CS_CardData> UIPopupCardDetailGameItemListContent::ChosenCard() const {
    return mUIPopupCardDetailGameItemList ? mUIPopupCardDetailGameItemList->CurrentCardData() : nullptr;
}

// This is the sum over the whole choice, not the share of this row's item.
int UIPopupCardDetailGameItemListContent::AddedEXP() const {
    return mUIPopupCardDetailGameItemList ? mUIPopupCardDetailGameItemList->GetAddedValue() : 0;
}

// The list

void UIPopupCardDetailGameItemList::Init(Ref<CardDetailPopupActions> popup) {
    mPOPUP_CardDetail = std::move(popup);
    if (Object().IsBuilt()) SetUpView();
}

// The view waits for its first show, where the list is set up and loaded.
void UIPopupCardDetailGameItemList::SetUpView() {
    m_Root->SetAlpha(0);
    // The two objects are alternatives, so the one that does not fit the card configuration is
    // switched off.
    const bool gold_disabled = PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP);
    (gold_disabled ? m_WithGoldLevelUp : m_WithoutGoldLevelUp)->SetActive(false);
    InitRowList<UIPopupCardDetailGameItemListContent>(
        *m_ItemScrollView, this, Bind(this, &UIPopupCardDetailGameItemList::OnChangedItemCallback));
}

// A view that was never built has no rows to destroy.
void UIPopupCardDetailGameItemList::UnInit() {
    if (Object().IsBuilt()) m_ItemScrollView->ItemDestroy();
}

// The first call builds the content and sets it up. Later calls skip that and just take the
// function type and reload, which also drops any counts left from the previous showing.
void UIPopupCardDetailGameItemList::Setup(eGameItem_FunctionType function_type) {
    if (!Object().IsBuilt()) {
        BuildPopupContent(Object());
        SetUpView();
    }
    mGameItemFunctionType = function_type;
    Refresh(true);
}

// Refreshing the information tab replaces the previewed level and bars with the card's real
// values. When another tab is open the cast gives null and nothing is done.
void UIPopupCardDetailGameItemList::UnSet() {
    const Ref<UIPopupCardDetailBodyBase> body = mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentBody() : nullptr;
    if (const Ref<UIPopupCardDetailInformation> information = As<UIPopupCardDetailInformation>(body))
        information->Refresh();
}

Shared<CS_CardData> UIPopupCardDetailGameItemList::CurrentCardData() const {
    return mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentCardData() : nullptr;
}

Shared<CardInfo> UIPopupCardDetailGameItemList::CurrentCardInfo() const {
    return mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentCardInfo() : nullptr;
}

// With reload the choice is emptied and the owned items are read again; without it the rows are
// redrawn from the list already held. Both go through the scroll view, whose callback asks mChoice
// for each row's count.
void UIPopupCardDetailGameItemList::Refresh(bool reload) {
    if (reload) {
        mChoice.Clear();
        mHaveGameItem = CardExpItemChoice::OwnedItems();
    }
    if (m_ItemScrollView) m_ItemScrollView->Refresh(mHaveGameItem.Count());
}

void UIPopupCardDetailGameItemList::OnChangedItemCallback(const UIDraggablePanel2::Items& items) {
    FillFoundRows<UIPopupCardDetailGameItemListContent>(
        items, mHaveGameItem,
        [this](UIPopupCardDetailGameItemListContent& content, const Shared<CS_GameItemData>& held) {
            content.Setup(held->item_idn, held->item_count, AppliedCount(held->item_idn));
        });
}

int UIPopupCardDetailGameItemList::AppliedCount(int item_idn) const {
    return mChoice.AppliedCount(item_idn);
}

int UIPopupCardDetailGameItemList::GetAddedValue() const {
    return mChoice.GetAddedEXP();
}

// Takes the card's whole experience, not the gain: a card with 900 and items worth 300 is
// previewed with 1200.
void UIPopupCardDetailGameItemList::PreviewOnInformation(int total_exp) const {
    const Ref<UIPopupCardDetailBodyBase> body = mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentBody() : nullptr;
    if (const Ref<UIPopupCardDetailInformation> information = As<UIPopupCardDetailInformation>(body))
        information->SimulationLevelByEXP(total_exp);
}

// Steps down pass as soon as a card is shown, so a choice can be reduced even at the cap. Steps up
// are tested against the card's experience plus the items already chosen.
bool UIPopupCardDetailGameItemList::CheckPreApplyAddItem(int delta) const {
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrSelectCard");
        return false;
    }
    if (delta < 1 || mGameItemFunctionType != eGameItem_FunctionType::EXP_Card) return true;
    // What is chosen already counts, the item being added not: the step that crosses the cap is allowed.
    if (!PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp + GetAddedValue())) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrMaxLevel");
        return false;
    }
    return true;
}

// The check comes first because it also guarantees the card that is dereferenced below. A false
// result does not mean that the count is unchanged: a step that crosses the cap is kept and still
// returns false.
bool UIPopupCardDetailGameItemList::OnAddItemCount(int item_idn, int delta) {
    if (!CheckPreApplyAddItem(delta)) return false;
    mChoice.Applied(item_idn, true)->used_count += delta;
    if (mGameItemFunctionType != eGameItem_FunctionType::EXP_Card) return true;
    const Shared<CS_CardData> card = CurrentCardData();
    const int total = card->exp + GetAddedValue();
    const std::optional<int> over = CardExpItemChoice::OverExp(*card, total);
    if (!over) return false;
    // Waste is recorded on a step up and cleared on a step down. If a step up takes the total 40
    // past what the card can use, 40 is stored and the result is false.
    mCurrentOverEXP = delta >= 1 ? *over : 0;
    PreviewOnInformation(total);
    m_ItemScrollView->Refresh();
    return !(delta >= 1 && mCurrentOverEXP > 0);
}

// Sets the count outright instead of adding to it, and does so without the cap check that single
// steps go through.
void UIPopupCardDetailGameItemList::OnChangeItemCount(int item_idn, int count) {
    mChoice.Applied(item_idn, true)->used_count = count;
    if (mGameItemFunctionType == eGameItem_FunctionType::EXP_Card) {
        if (const Shared<CS_CardData> card = CurrentCardData()) PreviewOnInformation(card->exp + GetAddedValue());
    }
    m_ItemScrollView->Refresh();
}

void UIPopupCardDetailGameItemList::OnApplyClicked() {
    Sound(eSoundPreload::UI_Button_B);
    CheckApplyItem();
}

// Refuses without a card or without any chosen item. When waste is found, the request waits for
// the yes button; any other answer leaves the choice as it was.
void UIPopupCardDetailGameItemList::CheckApplyItem() {
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrSelectCard");
        return;
    }
    if (!mChoice.HasAny()) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrSelectItem");
        return;
    }
    // Worked out from the choice as it stands, so that a step back, a typed number or a reset cannot hide waste.
    if (mGameItemFunctionType == eGameItem_FunctionType::EXP_Card) {
        mCurrentOverEXP = CardExpItemChoice::OverExp(*card, card->exp + GetAddedValue()).value_or(0);
    }
    if (mCurrentOverEXP < 1) {
        SendUse();
        return;
    }
    POPUP_Message::OpenNoYesPopup(false, GlobalData::GetLocalizeText("POPUP_CardDetail_CheckOverEXP", mCurrentOverEXP),
                                  Bind(this, [this](int button, const ValueList&) {
                                      if (button == kYes) SendUse();
                                  }));
}

// The card is fetched again since this may run from the answer to the question, some time after
// the first check.
void UIPopupCardDetailGameItemList::SendUse() {
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card) return;
    mtempOldIncreaseEXP = card->exp;
    mtempOldPrevLevel = card->level;
    mChoice.SendUse(card->card_idn, Bind(this, &UIPopupCardDetailGameItemList::G2C_CardExpGameItemUseAckHandler));
}

// The popup is refreshed before the card is read, and the list is reloaded before it is tested for
// being empty, so both decisions rest on the state after the reply.
void UIPopupCardDetailGameItemList::G2C_CardExpGameItemUseAckHandler(const G2C_CardExpGameItemUseAck& /*reply*/) {
    if (!mPOPUP_CardDetail) return;
    mPOPUP_CardDetail->Refresh(true, false);
    Refresh(true);
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card || mGameItemFunctionType != eGameItem_FunctionType::EXP_Card) return;
    // A risen level or an empty list brings back the card view. Otherwise the list stays open for
    // another use, and the alarm shows the gain: 900 before and 1150 after gives 250.
    const bool level_rose = card->level > mtempOldPrevLevel;
    if (level_rose || mHaveGameItem.IsEmpty())
        mPOPUP_CardDetail->UpdateLeftShowType(CardDetailPopupLink::eLEFT_SHOW_TYPE::Card);
    if (level_rose) {
        AlarmManager::Instance().Show("POPUP_CardDetail_CardLevelUp", static_cast<int16_t>(card->level));
        mPOPUP_CardDetail->StartCardLevelUpEffect();
    } else {
        AlarmManager::Instance().Show("POPUP_CardDetail_CardEXPUp", card->exp - mtempOldIncreaseEXP);
    }
}

// Empties the choice before the popup and the rows are redrawn, so that they show zero counts. The
// owned items are not read again, since nothing was used.
void UIPopupCardDetailGameItemList::OnInitClicekd() {
    Sound(eSoundPreload::UI_Button_A);
    mChoice.Clear();
    if (mPOPUP_CardDetail) mPOPUP_CardDetail->Refresh(false, false);
    Refresh(false);
}

}  // namespace zqd
