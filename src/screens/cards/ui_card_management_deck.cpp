/*
 * Shows one deck as a row of card slots, each with a cover that marks a card the page's dungeon
 * refuses. Init ties the slots, the drop area and the buttons to the page, and Setup then fills
 * the slots from card ids, as often as the deck changes. Clicks go back to the page through
 * mCardManagement, which UnInit clears, so later clicks do nothing.
 */
#include "screens/cards/ui_card_management_deck.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_sprite.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/cards/ui_card_management_card_in_deck.h"
#include "screens/cards/ui_card_management_drag_drop_equip_area.h"
#include "tables/soul_tower2_info.h"

namespace zqd {

ZQD_DESCRIBE(UICardManagementDeck) {
    ZQD_FIELDS(m_LockImg, m_ResetButton, m_Decks, m_Restraint, m_UIManagementCardDragDropEquipArea);
    ZQD_OPTIONAL_FIELDS(m_BackGroundDeck);
    ZQD_HANDLERS(OnResetClicked);
}

void UICardManagementDeck::OnResetClicked() {
    if (mCardManagement) mCardManagement->OnResetClicked();
}

void UICardManagementDeck::Init(Ref<CardManagementPageLink> page, const Shared<Texture>& background) {
    mCardManagement = std::move(page);
    // Uses the member, because the parameter was moved from on the line above and is empty by now.
    m_UIManagementCardDragDropEquipArea->Init(mCardManagement);
    if (m_BackGroundDeck) {
        // The previous image is dropped first, so that a null background leaves no image instead
        // of an old one.
        m_BackGroundDeck->UnSet();
        if (background) m_BackGroundDeck->SetupByTexture(background);
    }
    for (int i = 0; i < m_Decks.Count(); ++i) {
        const Ref<UICardManagementCardInDeck>& slot = m_Decks[i];
        // Slots are numbered from 1 while m_Decks counts from 0, so m_Decks[0] is slot 1. The
        // callback reads mCardManagement when the click comes, not when it is bound.
        slot->Init(i + 1, Bind(this, [this](int card_idn) {
                       if (mCardManagement) mCardManagement->OnCardClicked(card_idn);
                   }));
        slot->SetupManagementCard(mCardManagement);
    }
    // The covers start transparent because Setup leaves a cover untouched when IsRefused has no
    // answer.
    for (const Ref<UISprite>& cover : m_Restraint) cover->SetAlpha(0);
    ResetButtonEnable(true);
}

void UICardManagementDeck::UnInit() {
    if (m_BackGroundDeck) m_BackGroundDeck->UnSet();
    mCardManagement = nullptr;
    for (const Ref<UICardManagementCardInDeck>& slot : m_Decks) {
        if (slot) slot->Uninit();
    }
}

// The lock image and the button change together: disabling makes the lock opaque and puts the
// button in its disabled state.
void UICardManagementDeck::ResetButtonEnable(bool enable) {
    m_LockImg->SetAlpha(enable ? 0.0f : 1.0f);
    m_ResetButton->SetIsEnabled(enable);
    m_ResetButton->SetState(enable ? UIButton::State::Normal : UIButton::State::Disabled);
}

// Tells three cases apart: true for refused, false for allowed, and no value when there is no rule
// to apply. Without a page the mode counts as _None_ and falls to the last case.
std::optional<bool> UICardManagementDeck::IsRefused(int card_idn) const {
    switch (mCardManagement ? mCardManagement->BattleMode() : eBattleMode::_None_) {
        case eBattleMode::SoulTower2: {
            const int floor = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR;
            const Shared<SoulTower2Info> info = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
            if (!info) return std::nullopt;
            return !info->IsAvailableCard(card_idn);
        }
        case eBattleMode::EventDungeon: {
            const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
            return !dungeons.IsAvailableCard(dungeons.LAST_SELECTED_DUNGEON_IDN, card_idn);
        }
        default: return std::nullopt;
    }
}

void UICardManagementDeck::Setup(int card_idn_1, int card_idn_2, int card_idn_3) {
    Setup(ShareList<int>({card_idn_1, card_idn_2, card_idn_3}));
}

void UICardManagementDeck::Setup(const SharedList<int>& card_idns) {
    for (int i = 0; i < m_Decks.Count(); ++i) {
        // A null list or a place past its end reads as 0. With three slots, a list of 12 and 0
        // shows card 12 in the first slot and empties the other two.
        const int card_idn = card_idns ? card_idns->AtOr(i) : 0;
        const Ref<UISprite> cover = m_Restraint.AtOr(i);
        if (card_idn == 0) {
            m_Decks[i]->Setup(0);
            if (cover) cover->SetAlpha(0);
            continue;
        }
        m_Decks[i]->Setup(card_idn);
        // Tests first that there is an answer and a cover, then uses the answer itself. Without an
        // answer the cover keeps the alpha it has.
        if (const std::optional<bool> refused = IsRefused(card_idn); refused && cover)
            cover->SetAlpha(*refused ? 1.0f : 0.0f);
    }
}

// Gives null when no slot shows the card, unlike GetGuideCardIndex, which falls back to the first
// slot.
Ref<SceneObject> UICardManagementDeck::GetGuideCardObject(int card_idn) const {
    const Ref<UICardManagementCardInDeck> slot =
        m_Decks.Find([&](const Ref<UICardManagementCardInDeck>& each) { return each->CardIDN() == card_idn; });
    return slot ? &slot->Object() : nullptr;
}

int UICardManagementDeck::GetGuideCardIndex(int card_idn) const {
    // The maximum turns the negative index of a failed search into 0, so the result can be used as
    // an index but doesn't prove that the card is there.
    return std::max(
        m_Decks.FindIndex([&](const Ref<UICardManagementCardInDeck>& each) { return each->CardIDN() == card_idn; }), 0);
}

// The parents come in slot order, so an index here matches the same index in m_Decks.
List<Ref<SceneObject>> UICardManagementDeck::GetDeckWidgets() const {
    List<Ref<SceneObject>> parents;
    for (const Ref<UICardManagementCardInDeck>& slot : m_Decks) parents.Add(slot->m_CardParent);
    return parents;
}

}  // namespace zqd
