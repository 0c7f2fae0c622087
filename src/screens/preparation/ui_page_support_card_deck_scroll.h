#pragma once

#include "base/list.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class PAGE_Support;
class TextAsset;
class Texture;
class UIGrid;
class UIPageSupportDeck;
class UISprite;
class UIWidget;

// The deck that will fight, beside the supporter list of the support page: one page of three slots for each deck of
// the battle mode, with dots, arrows and the deck's name and power. The server's decks for the world dungeon and the
// crack boss, the saved decks for the event dungeon, and the floor's one deck for the second tower.
class UIPageSupportCardDeckScroll : public UICardDeckBase {
    ZQD_COMPONENT(UIPageSupportCardDeckScroll, UICardDeckBase);

public:
    void Init(Ref<PAGE_Support> page, eBattleMode mode);
    void UnInit() override;
    using UICardDeckBase::OnRefresh;
    void OnRefresh(uint8_t deck_idx) override;
    // Both also remember the card, so that the page can open its detail again.
    int GetPrevCardIDN(int card_idn) const override;
    int GetNextCardIDN(int card_idn) const override;

    Ref<UIPageSupportDeck> GetCurrentSelectGroup() const;
    // The card at that slot (1 to 3) has left the selected deck.
    void CardUnEquipAni(int position);

    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<UIWidget> m_LeftButton;
    Ref<UIWidget> m_RightButton;
    Ref<UIGrid> m_OffDotGrid;
    Ref<UISprite> m_OffDots;
    Ref<UISprite> m_OnDot;
    Shared<TextAsset> m_CardDeckAsset;

private:
    void UpdateDeck(uint8_t previous, uint8_t selected, bool scroll);
    void ScrollInit(const UIDraggablePanel2::Items& items);
    void ScrollRemove(const UIDraggablePanel2::Items& items);
    void ScrollChangeIDX(const UIDraggablePanel2::Items& items);
    void OnSwipeChange(int index, bool begin, bool finished);
    void OnUnEquipAniEnd();
    void SetUpPage(const Shared<DP2ListItemBase>& item);
    void FillPage(const Shared<DP2ListItemBase>& item, UIPageSupportDeck& deck) const;
    void ShowAllPages();

    Ref<PAGE_Support> mPageSupportManagement;
    Shared<Texture> mCardDeckBackGround;
    // Until the pages first move, only the selected deck's page is set up and filled; the one beside it, out of
    // sight, waits for that.
    bool mShowsAllPages = false;
    // The page's first refresh, which its begin gives it, fills the selected deck's page: `Init` only places it.
    bool mRefreshed = false;
    UIDraggablePanel2::Items mPagesNotSetUp;
    UIDraggablePanel2::Items mPagesWaiting;
};

}  // namespace zqd
