#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class UILabel;
class UISprite;

// One dot of the arena deck's strip: the deck's number, marked while it is the one shown.
class UIArena_DeckIndicator : public Component {
    ZQD_COMPONENT(UIArena_DeckIndicator, Component);

public:
    Ref<UISprite> m_SelectedImg;
    Ref<UILabel> m_Text;
};

// The arena deck that the device keeps: its card slots, its name, and a strip of the decks' numbers. A saved deck that
// holds more cards than the arena allows keeps its last ones.
class UIArena_Deck : public UICardDeckBase {
    ZQD_COMPONENT(UIArena_Deck, UICardDeckBase);

public:
    void Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed);
    void UnInit() override;
    int GetPrevCardIDN(int card_idn) const override;
    int GetNextCardIDN(int card_idn) const override;
    void OnRefresh(uint8_t deck_idx) override;
    using UICardDeckBase::OnRefresh;

    Ref<UIDraggablePanel2> m_scrollView;
    Ref<UIDraggablePanel2> m_indicatorView;

private:
    using Items = UIDraggablePanel2::Items;

    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);
    void OnIndicatorInit(const Items& items);
    void OnIndicatorRemove(const Items& items);
    void OnIndicatorScrollChangeCallback(const Items& items);

    Delegate<void(int)> mCard_clicked_callback;
};

}  // namespace zqd
