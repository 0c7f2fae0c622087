/*
 * Drives the swipeable deck pages and keeps the selected deck, its name, its power and the page
 * marker in step. The selection changes by OnRefresh from code or by OnSwipeChange from the
 * player; both store the new deck, update the cached decks and the power, and then call
 * UpdateDeck. The scroll list asks for page contents through the callbacks given to it in Init.
 * Deck numbers start at 1 and page indexes at 0, so the code converts between them.
 */
#include "screens/cards/ui_card_management_deck_scroll.h"

#include "engine/assets/asset.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/qjx_bytes.h"
#include "screens/cards/ui_card_management_card_in_deck.h"
#include "screens/cards/ui_card_management_deck.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_deck_card_item.h"

namespace zqd {

namespace {

std::string TowerDeckName() {
    return GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DeckName",
                                       PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
}

}  // namespace

ZQD_DESCRIBE(UICardManagementDeckScroll) {
    ZQD_FIELDS(m_ScrollView, m_LeftButton, m_RightButton, m_OffDotGrid, m_OffDots, m_OnDot);
    ZQD_OPTIONAL_FIELDS(m_BackGroundDeckAsset);
}

void UICardManagementDeckScroll::Init(Ref<CardManagementPageLink> page, eBattleMode mode) {
    SetBattleMode(mode);
    // Loaded once here and shared: OnPagesMade hands the same texture to each page.
    if (m_BackGroundDeckAsset) mBackGroundDeckTextrue = QJX_Bytes::ImageLoad(m_BackGroundDeckAsset, false);
    // The list drives the life of a page through these three: made pages are initialised, removed
    // ones are uninitialised, and changed ones are filled with their cards.
    m_ScrollView->Init(0, Bind(this, &UICardManagementDeckScroll::OnPagesMade),
                       Bind(this, &UICardManagementDeckScroll::OnPagesRemoved),
                       Bind(this, &UICardManagementDeckScroll::OnPagesChanged));
    m_ScrollView->SetSwipeChangeIndexCallback(Bind(this, &UICardManagementDeckScroll::OnSwipeChange));

    SetupDeckPages(*m_ScrollView);
    MakePageControls(*m_LeftButton, *m_RightButton, *m_OffDotGrid, m_OffDots);

    mPAGE_CardManagement = std::move(page);
    // The page refreshes its card list for the deck that is passed in; this is how a swipe or a
    // finished unequip animation reaches that list.
    SetDeckChangeCallback(Bind(this, [this](uint8_t deck) {
        if (mPAGE_CardManagement) mPAGE_CardManagement->OnListRefresh(deck);
    }));
    ShowSelectedPage(*m_ScrollView, *m_OnDot);
}

void UICardManagementDeckScroll::UnInit() {
    UICardDeckBase::UnInit();
    DestroyPageDots(m_OffDots);
    m_ScrollView->ItemDestroy();
}

void UICardManagementDeckScroll::OnRefresh(uint8_t deck_idx) {
    // The old number has to be kept before it is overwritten, because UpdateDeck compares the two
    // to choose between redrawing and moving. This path doesn't call NotifyDeckChanged, unlike a
    // swipe.
    const uint8_t previous = mNowSelectDeck;
    mNowSelectDeck = deck_idx;
    UpdateDeckListCache();
    UpdateFightingPower();
    UpdateDeck(previous, deck_idx, true);
}

// The result decides whether UpdateDeck goes on. Only the default case can answer false; the tower
// has a name made from its floor, and an event deck with no saved entry keeps the name on screen
// and still answers true.
bool UICardManagementDeckScroll::ShowDeckName(uint8_t deck_idx) {
    switch (mBattleMode) {
        case eBattleMode::SoulTower2: m_DeckNameText->SetText(TowerDeckName()); return true;
        case eBattleMode::EventDungeon:
            if (const auto deck = SaveData::Instance().GetEventDungoneDeck(deck_idx))
                m_DeckNameText->SetText(deck->deckname);
            return true;
        default: {
            const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(deck_idx);
            if (!deck) return false;
            m_DeckNameText->SetText(deck->GetDeckName());
            return true;
        }
    }
}

// The same deck again only refreshes the pages; a different one sets the name and may move them.
// Going from 1 to 2 by OnRefresh moves the pages to deck 2, while a previous deck of 0 changes the
// name and marker without a move.
void UICardManagementDeckScroll::UpdateDeck(uint8_t previous, uint8_t selected, bool scroll) {
    if (previous == selected) {
        m_ScrollView->Refresh(PageMaxCount());
    } else {
        // Leaving here keeps both the pages and the marker where they were when the deck doesn't
        // exist.
        if (!ShowDeckName(selected)) return;
        if (previous != 0 && scroll) MovePagesQuietly(*m_ScrollView, selected);
    }
    MovePageMarker(*m_OnDot, selected);
}

void UICardManagementDeckScroll::OnPagesMade(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto deck = item->ItemComponent<UICardManagementDeck>())
            deck->Init(mPAGE_CardManagement, mBackGroundDeckTextrue);
    }
}

void UICardManagementDeckScroll::OnPagesRemoved(const UIDraggablePanel2::Items& items) {
    EachRow<UICardManagementDeck>(items, [](UICardManagementDeck& row) { row.UnInit(); });
}

void UICardManagementDeckScroll::OnPagesChanged(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        // Only flagged items are filled, so unchanged pages cost nothing when the list reports a
        // change.
        if (!item->NeedRefresh) continue;
        const Ref<UICardManagementDeck> deck = item->ItemComponent<UICardManagementDeck>();
        if (!deck) continue;
        // Cleared only once the component is found, so that an item without one stays flagged for
        // a later call.
        item->NeedRefresh = false;
        deck->Setup(DeckPageCards(item->Index()));
    }
}

void UICardManagementDeckScroll::OnSwipeChange(int index, bool begin, bool /*finished*/) {
    // Acts on the begin call alone, so that one swipe changes the deck once, and ignores calls
    // that come while IsMovingPages holds.
    if (!begin || IsMovingPages()) return;
    const uint8_t previous = mNowSelectDeck;
    // Page index 0 is deck 1, so a swipe to index 2 selects deck 3.
    mNowSelectDeck = static_cast<uint8_t>(index + 1);
    UpdateDeckListCache();
    UpdateFightingPower();
    // No scroll is asked for, since the swipe itself is already moving the pages.
    UpdateDeck(previous, mNowSelectDeck, false);
    NotifyDeckChanged();
}

// Finds the page among the items the list currently holds, so it can be null and callers must
// check it.
Ref<UICardManagementDeck> UICardManagementDeckScroll::GetCurrentSelectGroup() const {
    for (const Shared<DP2ListItemBase>& item : m_ScrollView->GetList()) {
        if (item->Index() + 1 == mNowSelectDeck) return item->ItemComponent<UICardManagementDeck>();
    }
    return nullptr;
}

void UICardManagementDeckScroll::SetCard(int card_idn, int position) {
    // Positions run from 1 to 3 and become indexes 0 to 2 in m_Decks; anything else is ignored.
    if (position < 1 || position > 3) return;
    if (const Ref<UICardManagementDeck> group = GetCurrentSelectGroup()) group->m_Decks[position - 1]->Setup(card_idn);
}

// The position alone picks the slot; the card id plays no part.
void UICardManagementDeckScroll::SetCardAlpha(int /*card_idn*/, int position, float alpha) {
    if (position < 1 || position > 3) return;
    if (const Ref<UICardManagementDeck> group = GetCurrentSelectGroup())
        group->m_Decks[position - 1]->SetCardAlpha(alpha);
}

void UICardManagementDeckScroll::CardUnEquipAni(int position, delEquipAniEndHandler finished) {
    if (position < 1 || position > 3) return;
    // Stored before the animation starts, so that EquipEndAni finds it however soon the animation
    // ends. There is room for one handler only: a second call replaces the first.
    mEquipAniEndCallback = std::move(finished);
    if (const Ref<UICardManagementDeck> group = GetCurrentSelectGroup())
        group->m_Decks[position - 1]->UnEquipAni(Bind(this, &UICardManagementDeckScroll::EquipEndAni));
}

void UICardManagementDeckScroll::EquipEndAni() {
    // The deck is redrawn before the tutorial and the handler are told, so that both see the new
    // state.
    OnRefresh(mNowSelectDeck);
    Tutorial::Current().CustomEvent("EquipEndAni", Ref(this));
    // The member is emptied before the call, so the handler runs once and may itself start another
    // unequip animation without its new handler being wiped.
    if (delEquipAniEndHandler callback = std::exchange(mEquipAniEndCallback, {})) callback();
    NotifyDeckChanged();
}

// Looks only at item 0, the page of deck 1, whichever deck is selected, and gives null if that
// page or the card isn't there.
Ref<SceneObject> UICardManagementDeckScroll::GetGuideCardObject(int card_idn) const {
    const Shared<DP2ListItemBase> first = m_ScrollView->GetItem(0);
    const Ref<UICardManagementDeck> deck = first ? first->ItemComponent<UICardManagementDeck>() : nullptr;
    return deck ? deck->GetGuideCardObject(card_idn) : nullptr;
}

}  // namespace zqd
