/*
 * Draws the duel's own deck as a scrolling row of slots and lets the player empty it or step
 * through its cards. The deck itself stays in PlayerDuelData: each method looks it up by the
 * selected type, so a change there appears with the next Refresh. Refresh marks the items and asks
 * the scroller to redraw, which leads to OnItemsChanged filling the slots. Init has to come first,
 * as it supplies the card callback and the scroller's handlers.
 */
#include "screens/pvp/duel/ui_page_duel_deck.h"

#include "base/enum.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "player/player_card_data.h"
#include "player/player_duel_data.h"
#include "screens/pvp/duel/page_duel.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_card_deck_card_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageDuelDeckTypeButton) {
    ZQD_FIELDS(m_ButtonName, m_Button);
    ZQD_OPTIONAL_FIELDS(m_DuelType);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPageDuelDeck) {
    ZQD_FIELDS(m_Root, m_DeckTypeText, m_DeckTypeButtons, m_FightingPower, m_CardScrollView, m_InitBtnTable);
    ZQD_HANDLERS(OnDuelDeckInitClicked, OnNextDeckClicked, OnPrevDeckClicked);
}

namespace {

// Builds the text key from the enumerator's name, so Attack gives PAGE_Duel_DeckType_Attack.
// Renaming an enumerator therefore needs a matching text key.
std::string DeckTypeKey(eDuelDeckType deck_type) {
    return "PAGE_Duel_DeckType_" + EnumName(deck_type);
}

// Without a config the deck has no slots and the scroller is refreshed with 0 items.
int DeckCardMax() {
    const Shared<CS_DuelConfig>& config = PlayerDuelData::Instance().DuelConfig();
    return config ? config->deck_card_max : 0;
}

}  // namespace

// The type button

void UIPageDuelDeckTypeButton::Init(const Ref<UIPageDuelDeck>& owner) {
    mUIPageDuelDeck = owner;
    m_ButtonName->SetText(DeckTypeKey(m_DuelType));
}

void UIPageDuelDeckTypeButton::SetupOn(bool on) {
    if (const Ref<UILabel> label = m_ButtonName->Label()) label->ApplyColorPreset(on ? "WhiteGra" : "BeigeGraStrong");
    m_Button->SetActiveIndex(on ? 1 : 0);
}

void UIPageDuelDeckTypeButton::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // A button that was never given an owner plays its sound and does nothing more.
    if (mUIPageDuelDeck) mUIPageDuelDeck->OnSelectDuelDeckType(m_DuelType);
}

// The deck

void UIPageDuelDeck::Init(eDuelDeckType deck_type, Delegate<void(int)> card_clicked) {
    mCurrentSelectDeckType = deck_type;
    // Stored before the scroller is set up, because OnItemsMade hands it to each new slot.
    mOnCardClickedCallback = std::move(card_clicked);
    // Only the first type button gets an owner, and the second is hidden. The count checks allow a
    // layout with fewer buttons.
    if (m_DeckTypeButtons.Count() > 0) m_DeckTypeButtons[0]->Init(Ref<UIPageDuelDeck>(this));
    if (m_DeckTypeButtons.Count() > 1) m_DeckTypeButtons[1]->Object().SetActive(false);
    m_FightingPower->SetText("0");
    // Starts with no items; the real number of slots arrives with the first Refresh.
    m_CardScrollView->Init(0, Bind(this, &UIPageDuelDeck::OnItemsMade), Bind(this, &UIPageDuelDeck::OnItemsRemoved),
                           Bind(this, &UIPageDuelDeck::OnItemsChanged));
    m_InitBtnTable->Reposition();
}

void UIPageDuelDeck::UnInit() {
    m_CardScrollView->ItemDestroy();
}

void UIPageDuelDeck::OnItemsMade(const Items& items) {
    for (const auto& item : items) {
        const auto slot = item->ItemComponent<UICardDeckCardItem>();
        // Item indexes start at 0 and slot numbers at 1, so the first item becomes slot 1.
        if (slot) slot->Init(item->Index() + 1, mOnCardClickedCallback);
    }
}

void UIPageDuelDeck::OnItemsRemoved(const Items& items) {
    for (const auto& item : items) {
        if (const auto slot = item->ItemComponent<UICardDeckCardItem>()) slot->Uninit();
    }
}

void UIPageDuelDeck::OnItemsChanged(const Items& items) {
    const Shared<CS_DuelDeckData> deck = PlayerDuelData::Instance().GetDuelDeck(mCurrentSelectDeckType);
    if (!deck) return;
    for (const auto& item : items) {
        // Only items marked by Refresh are filled, so a slot already up to date is not set again
        // when the scroller reports it.
        if (!item->NeedRefresh) continue;
        const auto slot = item->ItemComponent<UICardDeckCardItem>();
        if (!slot) continue;
        item->NeedRefresh = false;
        // The lookup uses the plain item index, without the 1 added for the slot number.
        slot->Setup(deck->GetCardIDN(item->Index()));
    }
}

void UIPageDuelDeck::Refresh(bool reset_position) {
    m_DeckTypeText->SetText(DeckTypeKey(mCurrentSelectDeckType));
    UpdateFighting();
    UpdateDeckTypeButton();
    // The marks must be set before the scroller refreshes, otherwise OnItemsChanged would skip the
    // items and leave old cards in view.
    for (const auto& item : m_CardScrollView->GetList()) item->NeedRefresh = true;
    m_CardScrollView->Refresh(DeckCardMax());
    // A change of type starts again at the first slot, while emptying the deck keeps the scroll
    // position.
    if (reset_position) m_CardScrollView->ResetPosition();
    m_InitBtnTable->Reposition();
}

void UIPageDuelDeck::UpdateFighting() {
    int64_t power = 0;
    for (const int card_idn : FilledCards()) {
        // An id the player has no card for adds nothing to the sum.
        if (const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn))
            power += card->fighting_power;
    }
    m_FightingPower->SetText(ToText(power, "N0"));
}

void UIPageDuelDeck::UpdateDeckTypeButton() {
    for (const Ref<UIPageDuelDeckTypeButton>& button : m_DeckTypeButtons) {
        if (button) button->SetupOn(button->m_DuelType == mCurrentSelectDeckType);
    }
}

void UIPageDuelDeck::SetShow(bool show) {
    m_Root->SetAlpha(show ? 1.0f : 0.0f);
}

void UIPageDuelDeck::OnSelectDuelDeckType(eDuelDeckType deck_type) {
    // Choosing the type already shown must not throw the scroll position back.
    if (deck_type == mCurrentSelectDeckType) return;
    mCurrentSelectDeckType = deck_type;
    Refresh(true);
}

// The deck reaches the server with the next battle start.
void UIPageDuelDeck::OnDuelDeckInitClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Empties the deck held in PlayerDuelData itself, not a copy, so the refresh below already
    // finds it without cards.
    if (const Shared<CS_DuelDeckData> deck = PlayerDuelData::Instance().GetDuelDeck(mCurrentSelectDeckType))
        deck->card_idns.Clear();
    Refresh(false);
}

// Drops the empty slots: ids 101, 0, 205 become 101, 205. The positions in the result are thus not
// slot numbers.
List<int> UIPageDuelDeck::FilledCards() const {
    List<int> cards;
    const Shared<CS_DuelDeckData> deck = PlayerDuelData::Instance().GetDuelDeck(mCurrentSelectDeckType);
    if (!deck) return cards;
    for (const int card_idn : deck->card_idns) {
        if (card_idn > 0) cards.Add(card_idn);
    }
    return cards;
}

// One step round the filled slots, the ends joined; the detail keeps the card it lands on.
int UIPageDuelDeck::StepCard(int card_idn, int step) const {
    const List<int> cards = FilledCards();
    const int at = cards.IndexOf(card_idn);
    // Stays the answer when the deck has fewer than two filled slots or does not contain the card.
    int answer = card_idn;
    // Adding the count keeps the left side from going negative, which C++ would carry into the
    // remainder. With three cards, a step back from 0 gives (0 - 1 + 3) % 3 = 2, and a step on
    // from 2 gives 6 % 3 = 0.
    if (cards.Count() > 1 && at >= 0) answer = cards[(at + step + cards.Count()) % cards.Count()];
    PAGE_Duel::DuelMemory().OpenPopupCardDetailIDN = answer;
    return answer;
}

int UIPageDuelDeck::GetPrevCardIDN(int card_idn) const {
    return StepCard(card_idn, -1);
}

int UIPageDuelDeck::GetNextCardIDN(int card_idn) const {
    return StepCard(card_idn, 1);
}

}  // namespace zqd
