#pragma once

#include "base/shared.h"
#include "ui/widgets/ui_card_deck_base.h"

namespace zqd {

class DP2ListItemBase;
class PWDM_DungeonStage;
class UIDraggablePanel2;
class UISpriteMulti;

// The deck of the map's stage panel: its cards in a sliding list and a dot for each of the player's decks.
class PWDM_DungeonStageCardDeck : public UICardDeckBase {
    ZQD_COMPONENT(PWDM_DungeonStageCardDeck, UICardDeckBase);

public:
    void Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed,
              const Ref<PWDM_DungeonStage>& stage);
    void UnInit() override;
    void OnRefresh(uint8_t deck_idx) override;
    using UICardDeckBase::OnRefresh;
    void OnCardDeckEditClicked();

    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<SceneObject> m_DotGrid;
    Ref<UISpriteMulti> m_DotSrc;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    Delegate<void(int)> mCard_clicked_callback;
    List<Ref<UISpriteMulti>> mDotList;
    Ref<PWDM_DungeonStage> mStage;
};

}  // namespace zqd
