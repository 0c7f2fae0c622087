/*
 * Fills the slots of one deck page and covers the cards that the chosen event dungeon or tower
 * floor refuses. `Init` comes first, as it numbers the slots, routes their taps to the page and
 * hides the covers. Each `Setup` then judges the covers by the page's battle mode before it hands
 * the cards to the slots.
 */
#include "screens/preparation/ui_page_support_deck.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_card_in_deck.h"
#include "tables/soul_tower2_info.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

ZQD_DESCRIBE(UIPageSupportDeck) {
    ZQD_FIELDS(m_Decks, m_Restraint);
    ZQD_OPTIONAL_FIELDS(m_DeckBackGround, m_Guide_DeckEdit);
}

void UIPageSupportDeck::Init(Ref<PAGE_Support> page, const Shared<Texture>& background) {
    mPage_support = std::move(page);
    if (mPage_support && mPage_support->m_DeckEditButton) m_Guide_DeckEdit = mPage_support->m_DeckEditButton;
    if (m_DeckBackGround) {
        // Done even without a new background, so that no earlier picture stays.
        m_DeckBackGround->UnSet();
        if (background) m_DeckBackGround->SetupByTexture(background);
    }
    for (int i = 0; i < m_Decks.Count(); ++i) {
        m_Decks[i]->Init(i + 1, Bind(this, [this](int card_idn) {
                             if (mPage_support) mPage_support->OnCardClicked(card_idn);
                         }));
    }
    for (const Ref<UISprite>& cover : m_Restraint) cover->SetAlpha(0);
}

void UIPageSupportDeck::UnInit() {
    for (const Ref<UIPageSupportCardInDeck>& slot : m_Decks) {
        if (slot) slot->Uninit();
    }
}

void UIPageSupportDeck::UpdateCovers(const List<int>& card_idns) {
    const eBattleMode mode = mPage_support ? mPage_support->BattleMode() : eBattleMode::_None_;
    Shared<SoulTower2Info> floor;
    if (mode == eBattleMode::SoulTower2) {
        floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(
            PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
        // Without the floor's record there is no rule to judge by, and the covers stay as they
        // are.
        if (!floor) return;
    } else if (mode != eBattleMode::EventDungeon) {
        return;
    }
    const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    for (int i = 0; i < m_Restraint.Count(); ++i) {
        const int card_idn = card_idns.AtOr(i);
        // Empty places are left to `Setup`, which hides their covers in every mode.
        if (card_idn == 0) continue;
        const bool allowed = floor ? floor->IsAvailableCard(card_idn)
                                   : dungeons.IsAvailableCard(dungeons.LAST_SELECTED_DUNGEON_IDN, card_idn);
        // A cover has to be built only when it is about to be seen.
        if (!allowed) m_Restraint[i]->Object().EnsureBuilt();
        m_Restraint[i]->SetAlpha(allowed ? 0.0f : 1.0f);
    }
}

void UIPageSupportDeck::Setup(const SharedList<int>& card_idns) {
    const List<int> ids = card_idns ? *card_idns : List<int>();
    UpdateCovers(ids);
    for (int i = 0; i < m_Decks.Count(); ++i) {
        const int card_idn = ids.AtOr(i);
        m_Decks[i]->Setup(card_idn);
        if (card_idn == 0) {
            // For 11, 0, 13 the middle cover is hidden here, since `UpdateCovers` passed over it
            // and it may still show the verdict on an earlier card.
            if (const Ref<UISprite> cover = m_Restraint.AtOr(i)) cover->SetAlpha(0);
        }
    }
}

void UIPageSupportDeck::Setup(int card_idn_1, int card_idn_2, int card_idn_3) {
    Setup(ShareList<int>({card_idn_1, card_idn_2, card_idn_3}));
}

Ref<SceneObject> UIPageSupportDeck::GetGuideCardObject(int card_idn) const {
    for (const Ref<UIPageSupportCardInDeck>& slot : m_Decks) {
        if (slot->CardIDN() != card_idn) continue;
        const Ref<UI_CardMiddle> card = slot->GetCardMiddle();
        // The search ends at the first matching slot, even if that slot has no middle card to
        // give.
        return card ? &card->Object() : nullptr;
    }
    return nullptr;
}

}  // namespace zqd
