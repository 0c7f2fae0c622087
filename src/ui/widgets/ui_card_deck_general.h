#pragma once

#include "ui/widgets/ui_card_deck_base.h"

namespace zqd {

class UICardDeckCardItem;
class UIWidget;

// The plain view of one server deck: its name, its power and three slots.
class UICardDeckGeneral : public UICardDeckBase {
    ZQD_COMPONENT(UICardDeckGeneral, UICardDeckBase);

public:
    void Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed);
    void UnInit() override;
    using UICardDeckBase::OnRefresh;
    void OnRefresh(uint8_t deck_idx) override;
    void SetShow(bool show);

    Ref<UIWidget> m_Root;
    List<Ref<UICardDeckCardItem>> m_DeckCards;
};

}  // namespace zqd
