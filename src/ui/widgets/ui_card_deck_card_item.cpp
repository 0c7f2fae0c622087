/*
 * Shows one card of the player's in a slot, or the empty frame, and reports clicks with the card
 * id. Init comes first: it takes a small or a middle card and turns off that card's own clicks.
 * Setup then looks the id up among the owned cards and fills the card or falls back to SetupEmpty,
 * and the id it keeps serves both OnRefresh and OnClick. Uninit lets the card go, after which Init
 * has to run again.
 */
#include "ui/widgets/ui_card_deck_card_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UICardDeckCardItem) {
    ZQD_FIELDS(m_CardParent, m_AddWidgetDepth, m_ForcedLabelDepth, m_UseCardSmall);
    ZQD_OPTIONAL_FIELDS(m_EmptyFrame);
    ZQD_HANDLERS(OnClick);
}

// A card taken by an earlier Init is kept and used again, so a repeated call takes no second one.
void UICardDeckCardItem::Init(int slot_idx, Delegate<void(int)> clicked) {
    mSlotIDX = slot_idx;
    mOnClickedCardCallback = std::move(clicked);
    mCardIDN = 0;
    Ref<UI_Card> card;
    if (m_UseCardSmall) {
        if (!mCardSmall) mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
        card = mCardSmall;
    } else {
        if (!mCardMiddle) mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardParent);
        card = mCardMiddle;
    }
    card->AddWidgetsDepth(m_AddWidgetDepth, m_ForcedLabelDepth);
    card->ClickEnable(false, {});
}

// An id of 0 or below, or one the player doesn't own, empties the slot, and the kept id becomes 0.
void UICardDeckCardItem::Setup(int card_idn) {
    const Shared<CS_CardData> owned = card_idn > 0 ? PlayerCardData::Instance().GetCard(card_idn) : nullptr;
    if (!owned) {
        SetupEmpty();
        // Undoes an earlier SetClickEnable(false), so an empty slot can still be clicked and
        // reports 0. A filled slot keeps its setting.
        mIsClickEnable = true;
        return;
    }
    mCardIDN = card_idn;
    if (m_EmptyFrame) m_EmptyFrame->SetAlpha(0);
    if (mCardMiddle) {
        mCardMiddle->SetAlpha(1);
        mCardMiddle->Setup(Shared<CS_CardBaseData>(owned), false);
        mCardMiddle->UpdateAttributeIcons();
    }
    if (mCardSmall) {
        mCardSmall->SetAlpha(1);
        mCardSmall->Setup(Shared<CS_CardBaseData>(owned), false);
        mCardSmall->UpdateAttributeIcons();
    }
}

// The card is cleared and made transparent but stays with the slot, so a later Setup can fill it
// without another Init.
void UICardDeckCardItem::SetupEmpty() {
    mCardIDN = 0;
    for (const Ref<UI_Card>& card : {Ref<UI_Card>(mCardMiddle), Ref<UI_Card>(mCardSmall)}) {
        if (!card) continue;
        card->UnSet();
        card->SetAlpha(0);
    }
    if (m_EmptyFrame) m_EmptyFrame->SetAlpha(1);
}

void UICardDeckCardItem::OnRefresh() {
    // Looks the owned card up again, so a card that has since gone leaves the slot empty.
    if (mCardIDN != 0) Setup(mCardIDN);
}

void UICardDeckCardItem::SetCardAlpha(float alpha) {
    if (mCardMiddle) mCardMiddle->SetAlpha(alpha);
    if (mCardSmall) mCardSmall->SetAlpha(alpha);
}

void UICardDeckCardItem::OnClick() {
    if (mIsClickEnable && mOnClickedCardCallback) mOnClickedCardCallback(mCardIDN);
}

void UICardDeckCardItem::Uninit() {
    mCardIDN = 0;
    mCardMiddle.Reset();
    mCardSmall.Reset();
}

}  // namespace zqd
