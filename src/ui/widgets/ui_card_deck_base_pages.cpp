// What the deck views share that show one page of a list for each deck: the first deck and its name by mode, the
// dots and the moves between pages.

#include "app/global_data.h"
#include "app/save/save_data.h"
#include "base/format.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

int UICardDeckBase::SetupDeckPages(UIDraggablePanel2& pages) {
    SaveUserData& save = SaveData::Instance();
    switch (mBattleMode) {
        case eBattleMode::SoulTower2:
            UIColor::SetLabelTextColorCode(m_DeckNameText, "PreSet_SoulTower2Deck");
            mNowSelectDeck = 1;
            m_DeckNameText->SetText(GlobalData::GetLocalizeText(
                "PAGE_SoulTower_Tower2_DeckName", PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR));
            pages.Infinity = false;
            SetDeckNameOnEnable(false);
            return 1;
        case eBattleMode::EventDungeon:
            UIColor::SetLabelTextColorCode(m_DeckNameText, "PreSet_EventDungeonDeck");
            mNowSelectDeck = save.EventDungeonLastSelectedDeckIdx();
            if (const auto deck = save.GetEventDungoneDeck(mNowSelectDeck)) m_DeckNameText->SetText(deck->deckname);
            pages.Infinity = true;
            SetDeckNameOnEnable(true);
            return PlayerEventDungeonData::Instance().EventDungeonDeckMaxCount();
        default:
            UIColor::SetLabelTextColorCode(m_DeckNameText, "PreSet_WhiteGra");
            mNowSelectDeck = save.LastSelectedCardDeckIdx();
            if (const auto deck = PlayerCardData::Instance().GetCardDeck(mNowSelectDeck))
                m_DeckNameText->SetText(deck->GetDeckName());
            pages.Infinity = true;
            SetDeckNameOnEnable(true);
            return PlayerCardData::Instance().CardDeckCount();
    }
}

List<Ref<UISprite>> UICardDeckBase::MakePageDots(UIGrid& grid, const Ref<UISprite>& dot, int page_count) {
    const Ref<SceneObject> parent = &grid.Object();
    for (int i = 1; i < page_count; ++i) {
        const Ref<UISprite> copy = CloneObjectOf(dot, parent);
        copy->Object().SetName(Format("{0}_{1}", dot->Object().Name(), i));
    }
    grid.Reposition();
    List<Ref<UISprite>> dots;
    for (const Ref<SceneObject>& child : parent->Children()) {
        if (const Ref<UISprite> each = child->GetComponent<UISprite>()) dots.Add(each);
    }
    return dots;
}

void UICardDeckBase::DestroyPageDots(List<Ref<UISprite>>& dots, const Ref<UISprite>& dot) {
    for (const Ref<UISprite>& each : dots) {
        if (each && each != dot) each->Object().Destroy();
    }
    dots.Clear();
}

void UICardDeckBase::MovePagesTowards(UIDraggablePanel2& pages, int page_count, uint8_t selected) {
    const int head = pages.RestrictHeadIDX();
    const int wanted = selected - 1;
    if (head > wanted) {
        if (wanted == 0 && head == page_count - 1) return pages.ScrollMoveToNextItem();
        if (head - wanted >= 2) return pages.ForceHeadIndexMove(wanted);
        return pages.ScrollMoveToPrevItem();
    }
    if (head == 0 && selected == page_count) return pages.ScrollMoveToPrevItem();
    pages.ScrollMoveToNextItem();
}

// A deck without a dot leaves the marker where it is.
void UICardDeckBase::MovePageMarker(const List<Ref<UISprite>>& dots, UISprite& marker, uint8_t deck_idx) {
    if (deck_idx == 0) return;
    if (const Ref<UISprite> dot = dots.AtOr(deck_idx - 1)) marker.Object().SetPosition(dot->Object().Position());
}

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
