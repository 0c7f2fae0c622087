/*
 * Draws one saved arena deck as a scroll view of card slots and, in a second scroll view, a strip
 * of numbered dots. OnRefresh picks the deck, cuts it to the configured size and refreshes the
 * card view. That view's change callback draws the slots and then refreshes the strip, so the lit
 * dot follows the deck. Init has to come before OnRefresh, because it binds the callbacks that do
 * the drawing.
 */
#include "screens/pvp/ui_arena_deck.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena.h"
#include "player/player_arena_data.h"
#include "screens/pvp/page_arena.h"
#include "system/save/save_data.h"

namespace zqd {

ZQD_DESCRIBE(UIArena_DeckIndicator) {
    ZQD_FIELDS(m_SelectedImg, m_Text);
}

ZQD_DESCRIBE(UIArena_Deck) {
    ZQD_FIELDS(m_scrollView, m_indicatorView);
}

namespace {

// Without a config from the server data the size is 0, and the card view then gets no slots.
int CardsPerDeck() {
    const Shared<CS_ArenaConfig>& config = PlayerArenaData::Instance().ArenaConfig();
    return config ? config->deck_card_max : 0;
}

int DeckMax() {
    const Shared<CS_ArenaConfig>& config = PlayerArenaData::Instance().ArenaConfig();
    return config ? config->deck_max : 0;
}

}  // namespace

void UIArena_Deck::Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed) {
    SetBattleMode(eBattleMode::Arena);
    SetDeckChangeCallback(std::move(deck_changed));
    // Stored before the card view is set up, because OnItemInit hands this callback to the slots.
    mCard_clicked_callback = std::move(card_clicked);
    m_scrollView->Init(0, Bind(this, &UIArena_Deck::OnItemInit), Bind(this, &UIArena_Deck::OnItemRemove),
                       Bind(this, &UIArena_Deck::OnScrollChangeCallback));
    m_indicatorView->Init(0, Bind(this, &UIArena_Deck::OnIndicatorInit), Bind(this, &UIArena_Deck::OnIndicatorRemove),
                          Bind(this, &UIArena_Deck::OnIndicatorScrollChangeCallback));
}

void UIArena_Deck::OnRefresh(uint8_t deck_idx) {
    SelectDeck(deck_idx);
    SaveUserData& save = SaveData::Instance();
    const Shared<SaveUserData::DeckData> deck = save.GetArenaDeck(deck_idx);
    const int per_deck = CardsPerDeck();
    if (deck && deck->card_idns.Count() > per_deck) {
        // With 4 places and 6 saved cards this removes the first 2 and keeps the last 4. The save
        // is written only when something was cut.
        deck->card_idns.RemoveRange(0, deck->card_idns.Count() - per_deck);
        save.DoSave();
    }
    UICardDeckBase::OnRefresh(deck_idx);
    if (deck && m_DeckNameText) m_DeckNameText->SetText(deck->deckname);
    // The same slots now stand for another deck, so each is marked for drawing even if their
    // number has not changed.
    for (const auto& item : m_scrollView->GetList()) item->NeedRefresh = true;
    m_scrollView->Refresh(per_deck);
    // Three slots are centred, four start at the left. The pivot is set before ResetPosition,
    // which places the content by it.
    m_scrollView->content_pivot = per_deck < 4 ? UIWidget::Pivot::Center : UIWidget::Pivot::Left;
    m_scrollView->ResetPosition();
}

void UIArena_Deck::OnItemInit(const Items& items) {
    InitSlots(items, mCard_clicked_callback);
}

void UIArena_Deck::OnItemRemove(const Items& items) {
    RemoveSlots(items);
}

void UIArena_Deck::OnScrollChangeCallback(const Items& items) {
    DrawSlots(items);
    // Which dot is lit depends on the chosen deck, not on the dot's own data, so every dot is
    // marked again; the strip's callback skips unmarked ones.
    for (const auto& item : m_indicatorView->GetList()) item->NeedRefresh = true;
    m_indicatorView->Refresh(DeckMax());
}

void UIArena_Deck::OnIndicatorInit(const Items& items) {
    for (int i = 0; i < items.Count(); ++i) {
        // The number is written once here; later callbacks change only the mark and the colour.
        if (const auto dot = items[i]->ItemComponent<UIArena_DeckIndicator>()) dot->m_Text->SetText(ToText(i + 1));
    }
}

void UIArena_Deck::OnIndicatorRemove(const Items&) {}

void UIArena_Deck::OnIndicatorScrollChangeCallback(const Items& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const auto dot = item->ItemComponent<UIArena_DeckIndicator>();
        if (!dot) continue;
        // Decks count from 1 and items from 0: deck 3 lights the item with index 2.
        const bool selected = item->Index() == NowSelectDeck() - 1;
        dot->m_SelectedImg->SetAlpha(selected ? 1.0f : 0.0f);
        dot->m_Text->ApplyColorPreset(selected ? "White" : "BeigeStrong");
    }
}

// The card shown next is the one that a page entered again opens.
int UIArena_Deck::GetPrevCardIDN(int card_idn) const {
    return Remember(UICardDeckBase::GetPrevCardIDN(card_idn), PAGE_Arena::ArenaMemory().OpenPopupCardDetailIDN);
}

int UIArena_Deck::GetNextCardIDN(int card_idn) const {
    return Remember(UICardDeckBase::GetNextCardIDN(card_idn), PAGE_Arena::ArenaMemory().OpenPopupCardDetailIDN);
}

void UIArena_Deck::UnInit() {
    UICardDeckBase::UnInit();
    m_scrollView->ItemDestroy();
    m_indicatorView->ItemDestroy();
}

}  // namespace zqd
