#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "base/shared_list.h"
#include "net/packets/fwd.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

// A floor of the second tower cleared, in a battle or by a sweep: the floor, the stars won, the rewards and when the
// floor was first cleared, or that these are its repeat rewards.
class UI_BattleResult_SoulTower2 : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleResult_SoulTower2, BattleEndPanel);

public:
    static constexpr const char* STAR_EFFECT_ID = "UI_BattleResultStar";
    static constexpr float DelayAniTime = 0.07f;

    void Init() override;
    void PostInit() override;
    void Uninit() override;
    void AddPanelsDepth(int depth, bool fromBase) override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void Setup(const Shared<CS_SoulTower2_FloorData>& floor_data, bool is_sweep);
    void SetReward(bool is_first_clear, const SharedList<Shared<CS_RewardData>>& rewards,
                   const Shared<CS_RewardApplyData>& apply_data);

    void OnOKClicked();

    int ShownStars() const;

    Ref<UIWidget> m_Root;
    Ref<ClipPlayer> m_Animation;
    List<Ref<ClipPlayer>> m_StarAnimaition;
    List<Ref<UISprite>> m_StarSprite;
    Ref<UIWidget> m_ButtonWidget;
    Ref<UIScrollView> m_RewardScoll;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIRewardListItem> m_RewardResultSrc;
    Ref<UITable> m_FloorTable;
    Ref<LocalizeText> m_FloorText;
    Ref<LocalizeText> m_RepeatRewardText;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIPanel> m_StarPanel;
    Ref<UIPanel> m_RewardPanel;

private:
    void OnOpenAnimFinished();
    Routine Reveal();

    List<Ref<UIRewardListItem>> mRewardList;
    Shared<CS_SoulTower2_FloorData> mClearFloorData;
    List<Shared<CS_RewardData>> mRealRewardList;
    Shared<CS_RewardApplyData> mRewardApplyData;
    bool mIsSweep = false;
    bool mHoldsInput = false;
};

}  // namespace zqd
