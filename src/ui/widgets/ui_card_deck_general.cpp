/*
 * Shows one server deck in the slots placed in the scene. Init hands out the callbacks, and
 * OnRefresh then draws the deck that the base class selects.
 */
#include "ui/widgets/ui_card_deck_general.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "ui/widgets/ui_card_deck_card_item.h"

namespace zqd {

ZQD_DESCRIBE(UICardDeckGeneral) {
    ZQD_FIELDS(m_DeckCards);
    ZQD_OPTIONAL_FIELDS(m_Root);
}

void UICardDeckGeneral::Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed) {
    SetDeckChangeCallback(std::move(deck_changed));
    // Each slot gets its own copy of the callback, so it can't be moved here.
    for (int i = 0; i < m_DeckCards.Count(); ++i) m_DeckCards[i]->Init(i + 1, card_clicked);
}

// Draws from the answered deck, not from the index, as the selection may have fallen back to deck
// 1.
void UICardDeckGeneral::OnRefresh(uint8_t deck_idx) {
    const Shared<CS_CardDeckData> deck = SelectServerDeck(deck_idx);
    UpdateDeckListCache();
    UpdateFightingPower();
    // Without a deck, name and slots keep what they showed.
    if (!deck) return;
    m_DeckNameText->SetText(deck->GetDeckName());
    const int card_idns[] = {deck->card_idn_1, deck->card_idn_2, deck->card_idn_3};
    for (int i = 0; i < m_DeckCards.Count() && i < 3; ++i) m_DeckCards[i]->Setup(card_idns[i]);
}

void UICardDeckGeneral::UnInit() {
    UICardDeckBase::UnInit();
    for (const Ref<UICardDeckCardItem>& slot : m_DeckCards) {
        if (slot) slot->Uninit();
    }
}

void UICardDeckGeneral::SetShow(bool show) {
    if (m_Root) m_Root->SetAlpha(show ? 1.0f : 0.0f);
}

}  // namespace zqd
