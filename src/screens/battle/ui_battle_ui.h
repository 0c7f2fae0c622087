#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class CardDeck;
class GameTweenContainer;
class UIWidget;
class PAGE_Battle;
class UIBattle_Card;
class UIBattle_Deck;
class UIBattle_UIRaidMode;
class WaitEventDelegate;

// The battle's HUD: title, wave and clock, the counters, the auto, loop, speed and pause controls with the pause menu,
// the banners, the card information panel and the mode's own panel.
class UIBattle_UI : public Component {
    ZQD_COMPONENT(UIBattle_UI, Component);

public:
    void Init(Ref<PAGE_Battle> page);
    void UnInit();

    // Banners and steps.
    void PlayBattleStart(const std::string& text, const Shared<WaitEventDelegate>& wait, const std::string& anim);
    void BattleUIStart(Ref<UIBattle_Deck> self_deck, Ref<UIBattle_Deck> enemy_deck);
    void BattleUINextStep(Ref<UIBattle_Deck> self_deck, Ref<UIBattle_Deck> enemy_deck, int curr_step);
    void UpdateBattleStep(int enemy_step, int my_step);
    void SetupWatingDecks(const Shared<CardDeck>& next_my_deck, const Shared<CardDeck>& next_enemy_deck);
    void BattleFinished();
    bool BattleUIStarted() const { return mBattleUIStarted; }
    void SetBattleUIStarted(bool value) { mBattleUIStarted = value; }
    void SetAlphaUIMode(float alpha);

    // Controls.
    void UpdateBattleSpeed(int speed_idx);
    void OnAutoBattleClicked();
    void AutoButtonUpdateAll();
    bool IsUIPause() const { return mIsPause; }
    void _OnPauseClicked(bool ignore_dialogue_check);
    void OnPauseClose();

    // The card information panel.
    void ShowBattleCardInfo(Ref<UIBattle_Card> battle_card);
    void HideBattleCardInfo();
    bool IsOpenUIBattleCardInfo() const { return mIsOpenCardInfo; }
    void SetBattleCardInfoEnabled(bool value) { mBattleCardInfoEnabled = value; }
    void SetBattleCardInfoUpdatePause(bool value) { mBattleCardInfoUpdatePause = value; }

    // Network, waiting commands and rewards.
    void ShowNetworkStatePopup(bool show);
    void HideCommandWaiting(bool is_self);
    const List<Shared<CS_RewardData>>& TakedHitDropRewardList() const { return mTakedHitDropRewardList; }
    // Totals that a resumed run brings: the counters go on from them.
    void SetRewardTotals(int gold, int item_count);
    Ref<UIBattle_UIRaidMode> RaidMode() const { return mRaidMode; }

    // Where the boss scene shows its boss card, and the clips that move it.
    Ref<UIWidget> m_BossAlertWidget;
    Ref<GameTweenContainer> m_BossAlertTween;

protected:
    Ref<PAGE_Battle> mPageBattle;
    Ref<UIBattle_UIRaidMode> mRaidMode;
    List<Shared<CS_RewardData>> mTakedHitDropRewardList;
    bool mBattleUIStarted = false;
    bool mIsPause = false;
    bool mIsOpenCardInfo = false;
    bool mBattleCardInfoEnabled = true;
    bool mBattleCardInfoUpdatePause = false;
    int mGoldValue = 0;
    int mRewardItemCountValue = 0;
};

}  // namespace zqd
