/*
 * Holds one piece kind and its count in a slot and shows them with a pooled icon. Setup and
 * SetEmpty keep the public fields and the icon in step, and a tap reads those fields to tell the
 * page which piece to reduce.
 */
#include "screens/cards/ui_card_enchant_material_slot.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/cards/page_card_enchant.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_piece.h"

namespace zqd {

ZQD_DESCRIBE(UICardEnchantMaterialSlot) {
    ZQD_FIELDS(m_Parent, m_SlotWidget);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UICardEnchantDragDropEquipArea) {}

namespace {

constexpr float kHoldToDrag = 0.2f;

}  // namespace

void UICardEnchantMaterialSlot::Init(Ref<PAGE_CardEnchant> page, int index) {
    mPAGE_CardEnchant = std::move(page);
    mSlotIDX = index;
    SetEmpty();
    DragCopyAfterHold(kHoldToDrag, false);
}

void UICardEnchantMaterialSlot::UnInit() {
    // Lets go of the icon; a later Setup takes another one.
    mCardPiece.Reset();
}

void UICardEnchantMaterialSlot::SetEmpty() {
    // The icon is only hidden, so the next Setup can use it again.
    if (mCardPiece) mCardPiece->SetShow(false);
    CardPieceIDN = 0;
    CardPieceCount = 0;
}

// An empty slot hides its icon, so the icon is made with the first piece put there.
void UICardEnchantMaterialSlot::Setup(int card_piece_idn, int count) {
    CardPieceIDN = card_piece_idn;
    CardPieceCount = count;
    if (!mCardPiece) {
        mCardPiece = PrefabManager::Instance().TakeUI<UI_CardPiece>(m_Parent);
        mCardPiece->AddWidgetsDepth(20, 50);
    }
    mCardPiece->SetShow(true);
    mCardPiece->SetupCardPiece(card_piece_idn, count);
}

void UICardEnchantMaterialSlot::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // An empty slot still plays the sound but asks nothing of the page.
    if (CardPieceIDN != 0 && CardPieceCount > 0 && mPAGE_CardEnchant)
        mPAGE_CardEnchant->OnCardPieceClicked(CardPieceIDN, false);
}

}  // namespace zqd
