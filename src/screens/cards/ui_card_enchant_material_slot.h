#pragma once

#include "engine/scene/component.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class PAGE_CardEnchant;
class UIWidget;
class UI_CardPiece;

// One material slot of the enchant page: the piece and count put there. A tap takes one step of the piece away.
class UICardEnchantMaterialSlot : public UIDragDropItem {
    ZQD_COMPONENT(UICardEnchantMaterialSlot, UIDragDropItem);

public:
    void Init(Ref<PAGE_CardEnchant> page, int index);
    void UnInit();
    void SetEmpty();
    void Setup(int card_piece_idn, int count);
    void OnClick();

    int SlotIndex() const { return mSlotIDX; }
    Ref<UI_CardPiece> CardPiece() const { return mCardPiece; }

    int CardPieceIDN = 0;
    int CardPieceCount = 0;

    Ref<SceneObject> m_Parent;
    Ref<UIWidget> m_SlotWidget;

private:
    PooledUI<UI_CardPiece> mCardPiece;
    int mSlotIDX = 0;
    Ref<PAGE_CardEnchant> mPAGE_CardEnchant;
    static inline Ref<UICardEnchantMaterialSlot> mDragAndDropCardPieceEqupiedSlot;
};

// The surface over the enchant page's slots onto which pieces could be dropped.
class UICardEnchantDragDropEquipArea : public Component {
    ZQD_COMPONENT(UICardEnchantDragDropEquipArea, Component);

public:
    void Init(Ref<PAGE_CardEnchant> page) { mPAGE_CardEnchant = std::move(page); }

private:
    Ref<PAGE_CardEnchant> mPAGE_CardEnchant;
};

}  // namespace zqd
