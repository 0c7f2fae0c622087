// What the deck views share that show one page of a list for each deck: the first deck and its name by mode, the
// dots and the moves between pages.

#include "base/format.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

// Runs before the other page methods, since the count kept here decides how many dots are made,
// how many pages are filled and where moves wrap round. When the chosen deck isn't found, the
// label keeps the text it had and only its colour changes.
int UICardDeckBase::SetupDeckPages(UIDraggablePanel2& pages) {
    SaveUserData& save = SaveData::Instance();
    switch (mBattleMode) {
        case eBattleMode::SoulTower2:
            UIColor::SetLabelTextColorCode(m_DeckNameText, "PreSet_SoulTower2Deck");
            // This mode has a single deck, so the selection is fixed at 1, the rename is switched
            // off and the list doesn't wrap.
            mNowSelectDeck = 1;
            m_DeckNameText->SetText(GlobalData::GetLocalizeText(
                "PAGE_SoulTower_Tower2_DeckName", PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR));
            pages.Infinity = false;
            SetDeckNameOnEnable(false);
            return mPageMaxCount = 1;
        case eBattleMode::EventDungeon:
            UIColor::SetLabelTextColorCode(m_DeckNameText, "PreSet_EventDungeonDeck");
            mNowSelectDeck = save.EventDungeonLastSelectedDeckIdx();
            if (const auto deck = save.GetEventDungoneDeck(mNowSelectDeck)) m_DeckNameText->SetText(deck->deckname);
            pages.Infinity = true;
            SetDeckNameOnEnable(true);
            return mPageMaxCount = PlayerEventDungeonData::Instance().EventDungeonDeckMaxCount();
        default:
            UIColor::SetLabelTextColorCode(m_DeckNameText, "PreSet_WhiteGra");
            mNowSelectDeck = save.LastSelectedCardDeckIdx();
            if (const auto deck = PlayerCardData::Instance().GetCardDeck(mNowSelectDeck))
                m_DeckNameText->SetText(deck->GetDeckName());
            pages.Infinity = true;
            SetDeckNameOnEnable(true);
            return mPageMaxCount = PlayerCardData::Instance().CardDeckCount();
    }
}

// The arrows turn transparent rather than inactive. The page count must be set by now.
void UICardDeckBase::MakePageControls(UIWidget& left, UIWidget& right, UIGrid& dot_grid, const Ref<UISprite>& dot) {
    const float arrows = mPageMaxCount < 2 ? 0.0f : 1.0f;
    left.SetAlpha(arrows);
    right.SetAlpha(arrows);

    const Ref<SceneObject> parent = &dot_grid.Object();
    // The template itself stands for the first page, so the copies start at 1: four pages take
    // three copies, with the suffixes _1 to _3.
    for (int i = 1; i < mPageMaxCount; ++i) {
        const Ref<UISprite> copy = CloneObjectOf(dot, parent);
        copy->Object().SetName(Format("{0}_{1}", dot->Object().Name(), i));
    }
    dot_grid.Reposition();
    // The dots are collected afresh from the grid's children, and their order there is what ties a
    // dot to its deck: MovePageMarker looks up deck n at index n - 1.
    mPageDots.Clear();
    for (const Ref<SceneObject>& child : parent->Children()) {
        if (const Ref<UISprite> each = child->GetComponent<UISprite>()) mPageDots.Add(each);
    }
}

// Spares the template, because MakePageControls needs it to clone from the next time.
void UICardDeckBase::DestroyPageDots(const Ref<UISprite>& dot) {
    for (const Ref<UISprite>& each : mPageDots) {
        if (each && each != dot) each->Object().Destroy();
    }
    mPageDots.Clear();
}

void UICardDeckBase::ShowSelectedPage(UIDraggablePanel2& pages, UISprite& marker) {
    pages.Refresh(mPageMaxCount);
    // Pages count from 0 and decks from 1, so deck 3 is page 2; with no deck chosen the list isn't
    // moved.
    if (mNowSelectDeck >= 1) pages.ForceHeadIndexMove(mNowSelectDeck - 1);
    MovePageMarker(marker, mNowSelectDeck);
}

// The flag is raised only while the calls below run, so a swipe reported during them can be told
// from the player's own.
void UICardDeckBase::MovePagesQuietly(UIDraggablePanel2& pages, uint8_t selected) {
    mMovingPages = true;
    const int head = pages.RestrictHeadIDX();
    const int wanted = selected - 1;
    if (head > wanted) {
        // Tested before the distance: with 5 pages, going from page 4 to page 0 is one step
        // forward over the end, though it would otherwise count as four back and jump.
        if (wanted == 0 && head == mPageMaxCount - 1) {
            pages.ScrollMoveToNextItem();
        } else if (head - wanted >= 2) {
            pages.ForceHeadIndexMove(wanted);
        } else {
            pages.ScrollMoveToPrevItem();
        }
    } else if (head == 0 && selected == mPageMaxCount) {
        pages.ScrollMoveToPrevItem();
    } else {
        pages.ScrollMoveToNextItem();
    }
    mMovingPages = false;
}

void UICardDeckBase::MovePageMarker(UISprite& marker, uint8_t deck_idx) const {
    if (deck_idx == 0) return;
    if (const Ref<UISprite> dot = mPageDots.AtOr(deck_idx - 1)) marker.Object().SetPosition(dot->Object().Position());
}

// Pages count from 0 and pick a deck by its position in the list, not by its deck number. The
// second tower ignores the index, having one page. A server deck gives three entries, with 0 kept
// for an empty slot so that each card stays in its place.
SharedList<int> UICardDeckBase::DeckPageCards(int page_index) const {
    switch (mBattleMode) {
        case eBattleMode::SoulTower2: return PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
        case eBattleMode::EventDungeon: {
            const auto saved = SaveData::Instance().EventDungeonDeckList().AtOr(page_index);
            return saved ? ShareList<int>(saved->card_idns) : SharedList<int>();
        }
        default: {
            const Shared<CS_CardDeckData> server = PlayerCardData::Instance().CardDeckList().AtOr(page_index);
            return server ? ShareList<int>({server->card_idn_1, server->card_idn_2, server->card_idn_3})
                          : SharedList<int>();
        }
    }
}

}  // namespace zqd
