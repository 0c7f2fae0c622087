/*
 * Shows the player's decks as three-slot list items with a row of dots that marks the selected
 * deck. Init hands the slot drawing to the base class's helpers and builds the dots, OnRefresh
 * redraws both for a deck, and UnInit takes the copies down again so that Init can run anew.
 */
#include "screens/dungeons/pwdm_dungeon_stage_card_deck.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/dungeons/pwdm_dungeon_stage.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_card_deck_card_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PWDM_DungeonStageCardDeck) {
    ZQD_FIELDS(m_ScrollView, m_DotGrid, m_DotSrc);
    ZQD_HANDLERS(OnCardDeckEditClicked);
}

void PWDM_DungeonStageCardDeck::Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed,
                                     const Ref<PWDM_DungeonStage>& stage) {
    mStage = stage;
    SetBattleMode(stage->BattleMode());
    mCard_clicked_callback = std::move(card_clicked);
    SetDeckChangeCallback(std::move(deck_changed));
    m_ScrollView->Init(3, Bind(this, [this](const Items& items) { InitSlots(items, mCard_clicked_callback); }),
                       Bind(this, [](const Items& items) { RemoveSlots(items); }),
                       Bind(this, [this](const Items& items) { DrawSlots(items); }));
    mDotList.Add(m_DotSrc);
    // Starts at 1 because the source dot already stands for the first deck; five decks need four
    // copies.
    for (int i = 1; i < PlayerCardData::Instance().CardDeckCount(); ++i) {
        mDotList.Add(m_DotSrc->Object().Clone(m_DotGrid)->GetComponent<UISpriteMulti>());
    }
}

void PWDM_DungeonStageCardDeck::OnRefresh(uint8_t deck_idx) {
    RefreshServerDeckSlots(*m_ScrollView, deck_idx);
    // Decks count from 1 and dots from 0, so deck 2 lights the dot at index 1.
    for (int i = 0; i < mDotList.Count(); ++i) mDotList[i]->SetActiveIndex(i + 1 == NowSelectDeck() ? 1 : 0);
}

void PWDM_DungeonStageCardDeck::UnInit() {
    m_ScrollView->ItemDestroy();
    for (const auto& dot : mDotList) {
        // The source dot belongs to the layout and is what the next Init clones, so it must
        // survive.
        if (dot != m_DotSrc) dot->Object().Destroy();
    }
    mDotList.Clear();
    UICardDeckBase::UnInit();
}

void PWDM_DungeonStageCardDeck::OnCardDeckEditClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mStage) mStage->OnCardDeckEditClicked();
}

}  // namespace zqd
