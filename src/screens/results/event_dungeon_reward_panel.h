#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "base/shared_list.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "player/battle_data.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/result_panel_parts.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

// What the event-dungeon result and sweep panels share: the account's name, level and experience bar, the deck's
// cards with their experience, the reward row with battle-event rewards marked, and the reveal that runs them in turn.
class EventDungeonRewardPanel : public BattleEndPanel {
    ZQD_COMPONENT(EventDungeonRewardPanel, BattleEndPanel);

public:
    static constexpr const char* LEVEL_UP_EFFECT_ID = "UI_CardLevelUp";
    static constexpr float NUMERIC_COUNTING_TIME = 0.5f;

    void Init() override;
    void PostInit() override;
    void Uninit() override;
    void AddPanelsDepth(int depth, bool fromBase) override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void SetReward(const SharedList<Shared<CS_RewardData>>& rewards,
                   const SharedList<Shared<CS_RewardData>>& battle_event_rewards,
                   const Shared<CS_RewardApplyData>& apply_data);
    void SetPlayerInfo(const Shared<CS_ExpData>& exp_data);

    void OnCloseUnlockPopup(int button, const ValueList& params);

    const List<Ref<UIPWDR_RewardResult>>& RewardItems() const { return mRewardList; }

    Ref<UIWidget> m_Root;
    Ref<ClipPlayer> m_Animation;
    Ref<UIWidget> m_ButtonWidget;
    Ref<UIScrollView> m_RewardScoll;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIPWDR_RewardResult> m_RewardResultSrc;
    List<Ref<UIGameBuffTip>> m_GameBuffTips;
    Ref<UILabel> m_PlayerName;
    Ref<UILabel> m_PlayerLevel;
    Ref<UISprite> m_PlusExpIcon;
    Ref<UILabel> m_PlusExp;
    Ref<UILabel> m_ExpPercent;
    Ref<UIProgressBar> m_ExpProgressBar;
    Ref<UIDraggablePanel2> m_CardScroll;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIPanel> m_CardPanel;
    Ref<UIPanel> m_RewardPanel;

protected:
    virtual bool IsSweep() const = 0;
    // The OK of the panel, which the back key stands for.
    virtual void OnBackKey() = 0;

    Shared<BattleData::PrevBattleInfo> mPrevBattleInfo;
    Shared<CS_ExpData> mCardExpData;

private:
    void AddRow(const Shared<CS_RewardData>& reward, bool is_battle_event);
    ResultPanelParts::ExpBar AccountBar() const;
    void OnOpenAnimFinished();
    Routine Reveal();
    Routine PlayExpAni();
    void UpdateCardResult();

    List<Ref<UIPWDR_RewardResult>> mRewardList;
    List<Shared<CS_RewardData>> mRealRewardList;
    bool mHasRewardList = false;
    Shared<CS_RewardApplyData> mRewardApplyData;
};

}  // namespace zqd
