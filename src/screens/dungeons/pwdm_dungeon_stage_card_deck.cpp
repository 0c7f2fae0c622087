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
    m_ScrollView->Init(3,
                       Bind(this,
                            [this](const Items& items) {
                                for (int i = 0; i < items.Count(); ++i)
                                    items[i]->ItemComponent<UICardDeckCardItem>()->Init(i + 1, mCard_clicked_callback);
                            }),
                       Bind(this,
                            [](const Items& items) {
                                for (const auto& item : items) item->ItemComponent<UICardDeckCardItem>()->Uninit();
                            }),
                       Bind(this, [this](const Items& items) {
                           for (const auto& item : items) {
                               if (!item->NeedRefresh) continue;
                               const auto slot = item->ItemComponent<UICardDeckCardItem>();
                               if (CardIDNCached().HasIndex(item->Index())) {
                                   slot->Setup(CardIDNCached()[item->Index()]);
                               } else {
                                   slot->SetupEmpty();
                               }
                           }
                       }));
    mDotList.Add(m_DotSrc);
    for (int i = 1; i < PlayerCardData::Instance().CardDeckCount(); ++i) {
        mDotList.Add(m_DotSrc->Object().Clone(m_DotGrid)->GetComponent<UISpriteMulti>());
    }
}

void PWDM_DungeonStageCardDeck::OnRefresh(uint8_t deck_idx) {
    const PlayerCardData& cards = PlayerCardData::Instance();
    const Shared<CS_CardDeckData> deck = SelectServerDeck(deck_idx);
    UICardDeckBase::OnRefresh(NowSelectDeck());
    if (deck) m_DeckNameText->SetText(deck->GetDeckName());
    const auto& config = cards.CardConfig();
    for (const auto& item : m_ScrollView->GetList()) item->NeedRefresh = true;
    m_ScrollView->Refresh(config ? config->deck_card_max_count : 3);
    m_ScrollView->ResetPosition();
    for (int i = 0; i < mDotList.Count(); ++i) mDotList[i]->SetActiveIndex(i + 1 == NowSelectDeck() ? 1 : 0);
}

void PWDM_DungeonStageCardDeck::UnInit() {
    m_ScrollView->ItemDestroy();
    for (const auto& dot : mDotList) {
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
