/*
 * Runs a deck slot of the card management page: it takes a dropped list card, lets its own card be
 * dragged out, and plays the take-out animation. Equipping and unequipping go to the page, which
 * SetupManagementCard has to supply first; without it both do nothing. The static
 * mDragAndDropCardInDeck remembers the slot a drag began from until OnDragDropRelease clears it.
 */
#include "screens/cards/ui_card_management_card_in_deck.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/config_enums.h"
#include "player/player_data.h"
#include "screens/cards/ui_card_management_drag_drop_equip_area.h"
#include "ui/anim/game_tween_container.h"

namespace zqd {

namespace {

constexpr float kHoldToDrag = 0.2f;
constexpr float kLiftScale = 1.2f;
constexpr float kLiftSeconds = 0.1f;

}  // namespace

ZQD_DESCRIBE(UICardManagementCardInDeck) {
    ZQD_FIELDS(m_AniContainer);
}

void UICardManagementCardInDeck::Init(int slot_idx, Delegate<void(int)> clicked) {
    // Taken before any animation or lift changes the scale, as UnEquipAni restores this value.
    mCardParentBaseScale = m_CardParent->LocalScale();
    DragCopyAfterHold(kHoldToDrag, true);
    UICardDeckCardItem::Init(slot_idx, std::move(clicked));
}

// The slot refuses clicks from here on. The card is emptied only when the animation ends, so it
// stays visible while it leaves.
void UICardManagementCardInDeck::UnEquipAni(Action finished) {
    mIsClickEnable = false;
    mCardChangeAniEndCallback = std::move(finished);
    m_AniContainer->Play("Card_UnEquip", Bind(this, [this] {
                             Setup(0);
                             if (const Ref<UIWidget> parent = m_CardParent->GetComponent<UIWidget>())
                                 parent->SetAlpha(1);
                             m_CardParent->SetLocalScale(mCardParentBaseScale);
                             // The member is emptied before the call, so a callback that starts
                             // another UnEquipAni does not have its new action wiped afterwards.
                             if (Action callback = std::exchange(mCardChangeAniEndCallback, {})) callback();
                         }));
}

void UICardManagementCardInDeck::DragAndDropEquipCard(int card_idn) {
    if (mPAGE_CardManagement) mPAGE_CardManagement->EquipCardSlot(card_idn, SlotIDX());
}

void UICardManagementCardInDeck::DragAndDropUnEquipCard(int card_idn) {
    if (mPAGE_CardManagement) mPAGE_CardManagement->UnEquipCard(card_idn);
}

// An empty slot has a card id below 1 and cannot be dragged.
bool UICardManagementCardInDeck::IsDragEnable() const {
    return CardIDN() >= 1 && PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide) != 0;
}

void UICardManagementCardInDeck::StartDragging() {
    if (!IsDragEnable()) return;
    mDragAndDropCardInDeck = this;
    UICardDeckCardItem::StartDragging();
}

void UICardManagementCardInDeck::OnDragDropStart() {
    TweenScale::Begin(m_CardParent, kLiftSeconds, Vector3(kLiftScale, kLiftScale, 1));
    UICardDeckCardItem::OnDragDropStart();
}

// Dropped on a slot or on the deck area the card stays; anywhere else it leaves the deck.
void UICardManagementCardInDeck::OnDragDropRelease(Ref<SceneObject> surface) {
    // A null surface changes nothing: the card leaves the deck only when it lands on an object
    // that is neither a slot nor the area. Dropping it on another slot is handled here as staying,
    // not as a move.
    if (surface && mDragAndDropCardInDeck && !surface->GetComponent<UICardManagementCardInDeck>() &&
        !surface->GetComponent<UICardManagementDragDropEquipArea>()) {
        mDragAndDropCardInDeck->DragAndDropUnEquipCard(mDragAndDropCardInDeck->CardIDN());
    }
    mDragAndDropCardInDeck = nullptr;
    UICardDeckCardItem::OnDragDropRelease(surface);
}

}  // namespace zqd
