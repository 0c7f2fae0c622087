#pragma once

#include "base/delegate.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UI_CardMiddle;
class UI_CardSmall;
class UIWidget;

// One card slot of a deck view: a middle or a small card of the player's, or the empty frame. The slot takes the
// clicks, not the card, and tells its callback the card id (0 when empty). Deck screens that drag cards in and out of
// slots derive from it.
class UICardDeckCardItem : public UIDragDropItem {
    ZQD_COMPONENT(UICardDeckCardItem, UIDragDropItem);

public:
    // Slots count from 1.
    virtual void Init(int slot_idx, Delegate<void(int)> clicked);
    virtual void Uninit();
    void Setup(int card_idn);
    void SetupEmpty();
    void OnRefresh();
    void SetClickEnable(bool enable) { mIsClickEnable = enable; }
    void SetCardAlpha(float alpha);

    int CardIDN() const { return mCardIDN; }
    int SlotIDX() const { return mSlotIDX; }
    Ref<UI_CardMiddle> GetCardMiddle() const { return mCardMiddle; }

    Ref<SceneObject> m_CardParent;
    int m_AddWidgetDepth = 40;
    int m_ForcedLabelDepth = -1;
    bool m_UseCardSmall = false;
    Ref<UIWidget> m_EmptyFrame;

protected:
    void OnClick();

    PooledUI<UI_CardMiddle> mCardMiddle;
    PooledUI<UI_CardSmall> mCardSmall;
    Delegate<void(int)> mOnClickedCardCallback;
    int mCardIDN = 0;
    int mSlotIDX = 0;
    bool mIsClickEnable = true;
};

}  // namespace zqd
