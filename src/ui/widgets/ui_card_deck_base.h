#pragma once

#include <cstdint>
#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class DP2ListItemBase;
class UIDraggablePanel2;
class UIGrid;
class UIInput;
class UILabel;
class UISprite;
class UIWidget;
struct CS_CardDeckData;
struct G2C_CardDeckNameChangeAck;

// What every deck view shares: the deck chosen among those of a battle mode, the card ids of that deck, its name with
// the rename, its summed fighting power and the previous and next card of the detail popup's arrows. Decks count from
// 1, 0 is none; a card id of 0 is an empty slot. Arena and event-dungeon decks live in the save file, the second
// tower's one deck in the tower state, all others on the server.
class UICardDeckBase : public Component {
    ZQD_COMPONENT(UICardDeckBase, Component);

public:
    virtual void UnInit();
    virtual void Begin() {}
    virtual int GetPrevCardIDN(int card_idn) const;
    virtual int GetNextCardIDN(int card_idn) const;
    void OnRefresh() { OnRefresh(mNowSelectDeck); }
    virtual void OnRefresh(uint8_t deck_idx);
    virtual void UpdateFightingPower();

    uint8_t NowSelectDeck() const { return mNowSelectDeck; }
    // The number of pages of a view that shows them.
    int PageMaxCount() const { return mPageMaxCount; }
    eBattleMode BattleMode() const { return mBattleMode; }
    int DeckPower() const { return mDeckPower; }
    const List<int>& CardIDNCached() const { return mCardIDNCached; }
    void SetDeckChangeCallback(Delegate<void(uint8_t)> callback) { mOnDeckChangeCallBack = std::move(callback); }
    // The number of decks of the mode.
    int DeckCount() const;

    void OnPrevDeckClicked();
    void OnNextDeckClicked();
    void SetDeckNameOnEnable(bool enable);
    void OnDeckNameSelect();
    void OnDeckNameDeSelect();
    void OnDeckNameSubmit();

    Ref<UIInput> m_DeckNameInput;
    Ref<UILabel> m_DeckNameText;
    Ref<UILabel> m_FightingPower;

protected:
    void SelectDeck(uint8_t deck_idx) { mNowSelectDeck = deck_idx; }
    void SetBattleMode(eBattleMode mode) { mBattleMode = mode; }
    void UpdateDeckListCache();
    // Selects the player's deck of that index, or deck 1 when there is none such, and answers it.
    Shared<CS_CardDeckData> SelectServerDeck(uint8_t deck_idx);
    // The stored name of the selected deck; nothing for the second tower.
    std::string StoredDeckName() const;
    void ShowDeckNameInInput();
    void NotifyDeckChanged() const;

    // The card slots of a deck list: numbered from 1 as they are made, let go, and drawn from the cached card ids.
    using SlotItems = List<Shared<DP2ListItemBase>>;
    static void InitSlots(const SlotItems& items, const Delegate<void(int)>& clicked);
    static void RemoveSlots(const SlotItems& items);
    void DrawSlots(const SlotItems& items) const;
    // A list of the slots of one of the player's decks: that deck, or deck 1 when there is none such, with its name,
    // and a slot for each card that the configuration allows a deck.
    void RefreshServerDeckSlots(UIDraggablePanel2& slots, uint8_t deck_idx);
    // The card that the detail's arrows stepped to, kept in the page's memory too, so that the page entered again
    // opens it.
    static int Remember(int card_idn, int& memory) {
        memory = card_idn;
        return card_idn;
    }

    // For the views that show a page of a list for each deck, with dots and arrows (ui_card_deck_base_pages.cpp).
    // Chooses the mode's first deck and shows its name; keeps and answers the number of pages.
    int SetupDeckPages(UIDraggablePanel2& pages);
    // Shows the arrows only for more than one page, and copies the dot template for each page.
    void MakePageControls(UIWidget& left, UIWidget& right, UIGrid& dot_grid, const Ref<UISprite>& dot);
    void DestroyPageDots(const Ref<UISprite>& dot);
    // Fills the pages, then shows the selected deck's page and marks its dot.
    void ShowSelectedPage(UIDraggablePanel2& pages, UISprite& marker);
    // One step towards the deck, the short way round at the ends; a jump of two or more back goes there at once. The
    // list reports the move as a swipe, which `IsMovingPages` tells apart: the deck is chosen already.
    void MovePagesQuietly(UIDraggablePanel2& pages, uint8_t selected);
    bool IsMovingPages() const { return mMovingPages; }
    // A deck without a dot leaves the marker where it is.
    void MovePageMarker(UISprite& marker, uint8_t deck_idx) const;
    // The cards of a page: the second tower's chosen cards, a saved event-dungeon deck, or else the player's deck of
    // that position; nothing for a page without a deck.
    SharedList<int> DeckPageCards(int page_index) const;

    uint8_t mNowSelectDeck = 0;
    Delegate<void(uint8_t)> mOnDeckChangeCallBack;
    List<int> mCardIDNCached;
    std::string mUpdateCardDeckName;
    uint8_t mUpdateDeckIdx = 0;
    eBattleMode mBattleMode = eBattleMode::WorldDungeon;
    int mDeckPower = 0;

private:
    List<Ref<UISprite>> mPageDots;
    int mPageMaxCount = 0;
    bool mMovingPages = false;

    int StepCard(int card_idn, int step) const;
    void G2C_CardDeckNameChangeAckHandler(const G2C_CardDeckNameChangeAck& packet);
};

}  // namespace zqd
