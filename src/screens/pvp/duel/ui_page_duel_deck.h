#pragma once

#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "net/packets/duel_enums.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UISpriteMulti;
class UITable;
class UIWidget;
class UIPageDuelDeck;

// A button that shows one of the duel's deck types, lit while that type is shown.
class UIPageDuelDeckTypeButton : public Component {
    ZQD_COMPONENT(UIPageDuelDeckTypeButton, Component);

public:
    void Init(const Ref<UIPageDuelDeck>& owner);
    void SetupOn(bool on);
    void OnClick();

    eDuelDeckType m_DuelType = eDuelDeckType::Attack;
    Ref<LocalizeText> m_ButtonName;
    Ref<UISpriteMulti> m_Button;

private:
    Ref<UIPageDuelDeck> mUIPageDuelDeck;
};

// The duel's own attack deck, a row of slots edited on the duel page: an empty slot opens the card choice, a filled one
// the card detail, from which cards go in and out.
class UIPageDuelDeck : public Component {
    ZQD_COMPONENT(UIPageDuelDeck, Component);

public:
    void Init(eDuelDeckType deck_type, Delegate<void(int)> card_clicked);
    void UnInit();
    void Refresh(bool reset_position);
    void UpdateFighting();
    void UpdateDeckTypeButton();
    void SetShow(bool show);
    void OnSelectDuelDeckType(eDuelDeckType deck_type);
    void OnDuelDeckInitClicked();
    void OnNextDeckClicked() {}
    void OnPrevDeckClicked() {}
    int GetPrevCardIDN(int card_idn) const;
    int GetNextCardIDN(int card_idn) const;

    eDuelDeckType CurrentSelectDeckType() const { return mCurrentSelectDeckType; }
    void SetCurrentSelectDeckType(eDuelDeckType deck_type) { mCurrentSelectDeckType = deck_type; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_DeckTypeText;
    List<Ref<UIPageDuelDeckTypeButton>> m_DeckTypeButtons;
    Ref<UILabel> m_FightingPower;
    Ref<UIDraggablePanel2> m_CardScrollView;
    Ref<UITable> m_InitBtnTable;

private:
    using Items = UIDraggablePanel2::Items;

    // The filled slots of the deck shown, in slot order.
    List<int> FilledCards() const;
    int StepCard(int card_idn, int step) const;
    void OnItemsMade(const Items& items);
    void OnItemsRemoved(const Items& items);
    void OnItemsChanged(const Items& items);

    eDuelDeckType mCurrentSelectDeckType = eDuelDeckType::None;
    Delegate<void(int)> mOnCardClickedCallback;
};

}  // namespace zqd
