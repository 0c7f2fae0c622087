#pragma once

#include "base/delegate.h"
#include "screens/cards/card_management_page_link.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class TextAsset;
class Texture;
class UICardManagementDeck;
class UIGrid;
class UISprite;
class UIWidget;

// The decks of one battle mode above the card list of the card management page: a page list with one page of three
// slots for each deck, dots and arrows, the deck's name and power. Its deck-change callback is the page's list refresh.
class UICardManagementDeckScroll : public UICardDeckBase {
    ZQD_COMPONENT(UICardManagementDeckScroll, UICardDeckBase);

public:
    using delEquipAniEndHandler = Action;

    void Init(Ref<CardManagementPageLink> page, eBattleMode mode);
    void UnInit() override;
    void Begin() override { OnRefresh(mNowSelectDeck); }
    using UICardDeckBase::OnRefresh;
    void OnRefresh(uint8_t deck_idx) override;

    Ref<UICardManagementDeck> GetCurrentSelectGroup() const;
    void SetCard(int card_idn, int position);
    void SetCardAlpha(int card_idn, int position, float alpha);
    void CardUnEquipAni(int position, delEquipAniEndHandler finished);
    void EquipEndAni();
    Ref<SceneObject> GetGuideCardObject(int card_idn) const;

    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<UIWidget> m_LeftButton;
    Ref<UIWidget> m_RightButton;
    Ref<UIGrid> m_OffDotGrid;
    Ref<UISprite> m_OffDots;
    Ref<UISprite> m_OnDot;
    Shared<TextAsset> m_BackGroundDeckAsset;

private:
    void UpdateDeck(uint8_t previous, uint8_t selected, bool scroll);
    // Nothing when there is no such deck.
    bool ShowDeckName(uint8_t deck_idx);
    void OnPagesMade(const UIDraggablePanel2::Items& items);
    void OnPagesRemoved(const UIDraggablePanel2::Items& items);
    void OnPagesChanged(const UIDraggablePanel2::Items& items);
    void OnSwipeChange(int index, bool begin, bool finished);

    Ref<CardManagementPageLink> mPAGE_CardManagement;
    delEquipAniEndHandler mEquipAniEndCallback;
    Shared<Texture> mBackGroundDeckTextrue;
};

}  // namespace zqd
