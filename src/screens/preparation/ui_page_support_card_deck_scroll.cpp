/*
 * Shows the decks as pages of a swiping panel and keeps the selected deck number, the panel's
 * position and the marker dot in step. Deck numbers start at 1 and panel indices at 0, hence the
 * conversions by one. Pages are set up late: the panel's callbacks park them in two lists, which
 * `ShowAllPages` works off before the first move or change of deck. A choice comes in through
 * `OnRefresh`, which moves the panel, or through `OnSwipeChange`, where the panel has moved
 * already; both end in `UpdateDeck`.
 */
#include "screens/preparation/ui_page_support_card_deck_scroll.h"

#include "base/log.h"
#include "engine/assets/asset.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_guild_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/qjx_bytes.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_card_in_deck.h"
#include "screens/preparation/ui_page_support_deck.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

ZQD_DESCRIBE(UIPageSupportCardDeckScroll) {
    ZQD_FIELDS(m_ScrollView, m_LeftButton, m_RightButton, m_OffDotGrid, m_OffDots, m_OnDot);
    ZQD_OPTIONAL_FIELDS(m_CardDeckAsset);
}

void UIPageSupportCardDeckScroll::Init(Ref<PAGE_Support> page, eBattleMode mode) {
    SetBattleMode(mode);
    // `ScrollInit` and `ScrollChangeIDX` read both flags, so they are reset before the panel gets
    // those callbacks; values left from an earlier visit would fill pages too early.
    mShowsAllPages = false;
    mRefreshed = false;
    m_ScrollView->Init(0, Bind(this, &UIPageSupportCardDeckScroll::ScrollInit),
                       Bind(this, &UIPageSupportCardDeckScroll::ScrollRemove),
                       Bind(this, &UIPageSupportCardDeckScroll::ScrollChangeIDX));
    m_ScrollView->SetSwipeChangeIndexCallback(Bind(this, &UIPageSupportCardDeckScroll::OnSwipeChange));
    if (m_CardDeckAsset) mCardDeckBackGround = QJX_Bytes::ImageLoad(m_CardDeckAsset, false);

    if (SetupDeckPages(*m_ScrollView) < 1) {
        LogWarning("Page Max Count <= 0");
        return;
    }

    MakePageControls(*m_LeftButton, *m_RightButton, *m_OffDotGrid, m_OffDots);

    mPageSupportManagement = std::move(page);
    SetDeckChangeCallback(Bind(this, [this](uint8_t deck) {
        if (mPageSupportManagement) mPageSupportManagement->OnListRefresh(deck);
    }));
    ShowSelectedPage(*m_ScrollView, *m_OnDot);
}

void UIPageSupportCardDeckScroll::UnInit() {
    UICardDeckBase::UnInit();
    DestroyPageDots(m_OffDots);
    m_ScrollView->ItemDestroy();
    mPagesNotSetUp.Clear();
    mPagesWaiting.Clear();
}

void UIPageSupportCardDeckScroll::OnRefresh(uint8_t deck_idx) {
    const uint8_t previous = mNowSelectDeck;
    // The base call takes over the new deck number, so the old one is read before it. `mRefreshed`
    // must be set before `UpdateDeck`, whose panel refresh would otherwise send even the selected
    // page to the waiting list.
    UICardDeckBase::OnRefresh(deck_idx);
    mRefreshed = true;
    UpdateDeck(previous, deck_idx, true);
}

int UIPageSupportCardDeckScroll::GetPrevCardIDN(int card_idn) const {
    return Remember(UICardDeckBase::GetPrevCardIDN(card_idn), PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN);
}

int UIPageSupportCardDeckScroll::GetNextCardIDN(int card_idn) const {
    return Remember(UICardDeckBase::GetNextCardIDN(card_idn), PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN);
}

void UIPageSupportCardDeckScroll::UpdateDeck(uint8_t previous, uint8_t selected, bool scroll) {
    // The same deck again only refreshes the content: from 3 to 3 the pages are refilled, from 1
    // to 3 the name changes and the pages move.
    if (previous == selected) {
        m_ScrollView->Refresh(PageMaxCount());
    } else {
        ShowAllPages();
        switch (mBattleMode) {
            case eBattleMode::SoulTower2: return;
            case eBattleMode::EventDungeon: {
                const auto deck = SaveData::Instance().GetEventDungoneDeck(selected);
                m_DeckNameText->SetText(
                    GlobalData::GetLocalizeText("PAGE_Support_EventDungeonDeckName", deck ? deck->deckname : ""));
                break;
            }
            default: {
                const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(selected);
                if (!deck) return;
                m_DeckNameText->SetText(deck->GetDeckName());
                break;
            }
        }
        // Deck numbers start at 1, so a previous 0 means that there was no deck to move away from.
        if (previous != 0 && scroll) MovePagesQuietly(*m_ScrollView, selected);
    }
    MovePageMarker(*m_OnDot, selected);
}

// A new page is set up when it is first filled: the one beside the selected deck's, out of sight, once the pages
// first move.
void UIPageSupportCardDeckScroll::ScrollInit(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        mPagesNotSetUp.Add(item);
        if (mShowsAllPages) SetUpPage(item);
    }
}

void UIPageSupportCardDeckScroll::SetUpPage(const Shared<DP2ListItemBase>& item) {
    // `Remove` succeeds once for each page, so its `Init` runs once although several paths ask for
    // it.
    if (!mPagesNotSetUp.Remove(item)) return;
    if (const auto deck = item->ItemComponent<UIPageSupportDeck>())
        deck->Init(mPageSupportManagement, mCardDeckBackGround);
}

void UIPageSupportCardDeckScroll::ScrollRemove(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        // A removed page must leave both lists, or `ShowAllPages` would set it up and fill it
        // after its `UnInit`.
        mPagesNotSetUp.Remove(item);
        mPagesWaiting.Remove(item);
    }
    EachRow<UIPageSupportDeck>(items, [](UIPageSupportDeck& row) { row.UnInit(); });
}

void UIPageSupportCardDeckScroll::ScrollChangeIDX(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (!item->NeedRefresh) continue;
        const Ref<UIPageSupportDeck> deck = item->ItemComponent<UIPageSupportDeck>();
        if (!deck) continue;
        // Cleared for a waiting page too: from here on `mPagesWaiting` remembers that it still has
        // to be filled. With deck 2 selected, index 1 is filled and index 0 waits.
        item->NeedRefresh = false;
        if (!mShowsAllPages && (!mRefreshed || item->Index() + 1 != mNowSelectDeck)) {
            if (!mPagesWaiting.Contains(item)) mPagesWaiting.Add(item);
            continue;
        }
        mPagesWaiting.Remove(item);
        // Set-up comes first because the page's `Init` hides the covers that filling it may show.
        SetUpPage(item);
        FillPage(item, *deck);
    }
}

void UIPageSupportCardDeckScroll::FillPage(const Shared<DP2ListItemBase>& item, UIPageSupportDeck& deck) const {
    const SharedList<int> cards = DeckPageCards(item->Index());
    if (mBattleMode == eBattleMode::SoulTower2 && cards) {
        // A card lent to the guild cannot fight on the floor.
        for (int& card_idn : *cards) {
            // Zeroing the place keeps the other cards in their slots: 11, 12, 13 with 12 lent
            // becomes 11, 0, 13.
            if (PlayerGuildData::Instance().IsUsingGuildSupport(card_idn)) card_idn = 0;
        }
    }
    deck.Setup(cards);
}

// Before the pages move, or another deck is chosen, the pages that waited are set up and filled.
void UIPageSupportCardDeckScroll::ShowAllPages() {
    if (mShowsAllPages) return;
    for (const Shared<DP2ListItemBase>& item : std::exchange(mPagesWaiting, {})) {
        SetUpPage(item);
        if (const Ref<UIPageSupportDeck> deck = item->ItemComponent<UIPageSupportDeck>()) FillPage(item, *deck);
    }
    mShowsAllPages = true;
    // `SetUpPage` removes the page from `mPagesNotSetUp`, so the loop walks a copy.
    for (const Shared<DP2ListItemBase>& item : UIDraggablePanel2::Items(mPagesNotSetUp)) SetUpPage(item);
}

void UIPageSupportCardDeckScroll::OnSwipeChange(int index, bool begin, bool /*finished*/) {
    ShowAllPages();
    if (!begin || IsMovingPages()) return;
    const uint8_t previous = mNowSelectDeck;
    const auto selected = static_cast<uint8_t>(index + 1);
    // The base version is called by name, since this class's own `OnRefresh` would move the panel
    // that the player is swiping.
    UICardDeckBase::OnRefresh(selected);
    UpdateDeck(previous, selected, false);
    NotifyDeckChanged();
}

Ref<UIPageSupportDeck> UIPageSupportCardDeckScroll::GetCurrentSelectGroup() const {
    for (const Shared<DP2ListItemBase>& item : m_ScrollView->GetList()) {
        if (item->Index() + 1 == mNowSelectDeck) return item->ItemComponent<UIPageSupportDeck>();
    }
    return nullptr;
}

void UIPageSupportCardDeckScroll::CardUnEquipAni(int position) {
    if (position < 1 || position > 3) return;
    const Ref<UIPageSupportDeck> group = GetCurrentSelectGroup();
    if (!group) return;
    group->m_Decks[position - 1]->UnEquipAni(Bind(this, &UIPageSupportCardDeckScroll::OnUnEquipAniEnd));
}

void UIPageSupportCardDeckScroll::OnUnEquipAniEnd() {
    // The view is refreshed before the listeners hear of the change, so they find the deck without
    // the card.
    OnRefresh();
    NotifyDeckChanged();
}

}  // namespace zqd
