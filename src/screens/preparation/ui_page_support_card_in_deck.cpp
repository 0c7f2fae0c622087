/*
 * Plays the take-out animation of a deck slot, then empties the slot and restores its look.
 */
#include "screens/preparation/ui_page_support_card_in_deck.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/anim/game_tween_container.h"

namespace zqd {

ZQD_DESCRIBE(UIPageSupportCardInDeck) {
    ZQD_FIELDS(m_AniContainer);
}

void UIPageSupportCardInDeck::Init(int slot_idx, Delegate<void(int)> clicked) {
    mCardParentBaseScale = m_CardParent->LocalScale();
    interactable = false;
    UICardDeckCardItem::Init(slot_idx, std::move(clicked));
}

void UIPageSupportCardInDeck::UnEquipAni(Action finished) {
    mIsClickEnable = false;
    mCardChangeAniEndCallback = std::move(finished);
    m_AniContainer->Play("Card_UnEquip", Bind(this, &UIPageSupportCardInDeck::EndUnEquipAni));
}

void UIPageSupportCardInDeck::EndUnEquipAni() {
    Setup(0);
    // The card's parent gets back full alpha and the scale read in `Init`, ready for the next
    // card.
    if (const Ref<UIWidget> parent = m_CardParent->GetComponent<UIWidget>()) parent->SetAlpha(1);
    m_CardParent->SetLocalScale(mCardParentBaseScale);
    // Emptied before the call, so the callback may start another animation.
    if (Action callback = std::exchange(mCardChangeAniEndCallback, {})) callback();
}

}  // namespace zqd
